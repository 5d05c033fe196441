/*
 * Tests two ways of calling components without naming them in code: events whose bindings are
 * wired in a template, and messages sent to an object by name. Raising an event runs the wired
 * bindings first and the listeners added in code after them. The event tests read the total and
 * last call of the TestDoubler on the panel's button to see which bindings ran. The message tests
 * build their own object with two receivers.
 */
#include <gtest/gtest.h>

#include "platform/assets/NamedMessage.h"
#include "platform/assets/Templates.h"
#include "platform/assets/WiredEvent.h"
#include "platform/log/Log.h"
#include "tests/platform/assets/AssetTest.h"
#include "tests/platform/assets/FixtureTypes.h"

namespace platform::test {
namespace {

class WiredEventTest : public AssetTest {
protected:
    void SetUp() override {
        AssetTest::SetUp();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests use panel without
        // checking it again.
        panel = instantiate(Resources::load<Object>("UI/Panel"));
        ASSERT_NE(panel, nullptr);
        mover = panel->getComponent<TestMover>();
        button = panel->transform().findChild("Button")->object().getComponent<TestDoubler>();
    }

    Object* panel = nullptr;
    TestMover* mover = nullptr;
    TestDoubler* button = nullptr;
};

TEST_F(WiredEventTest, BindingsCallComponentsWithConstantsOrTheEventsArgument) {
    mover->onScore.raise(4);  // Add(4), Double(), Scale(1.5)
    // From 0, Add gives 4, Double 8 and Scale 12. Add must run first, or the other two would only
    // multiply zero.
    EXPECT_EQ(button->total, 12);

    // The hub is created after the panel, so the binding has to look up the static instance when
    // the event is raised, not when the panel is loaded.
    TestHub* hub = Object::create("Hub")->addComponent<TestHub>();
    mover->onArrive.raise();
    EXPECT_EQ(hub->skips, 1);
    EXPECT_EQ(button->last, "clicked");
}

TEST_F(WiredEventTest, ANullStaticInstanceIsSkippedWithAWarning) {
    TestHub::Instance = {};
    log::Capture log;
    mover->onArrive.raise();
    EXPECT_EQ(log.count(LogSeverity::Warning, "static instance of TestHub is not set"), 1);
    EXPECT_EQ(button->last, "clicked");  // the next binding still runs
}

TEST_F(WiredEventTest, PersistentBindingsRunBeforeListenersAndOutliveThem) {
    std::vector<int> seen;
    // Mixing the argument and the total into one number exposes the order: 2 * 100 + 6 = 206,
    // whereas a listener running before the bindings would record 200.
    auto first = mover->onScore.addListener([&](int n) { seen.push_back(n * 100 + button->total); });
    mover->onScore.addListener([&](int n) { seen.push_back(n); });
    mover->onScore.raise(2);
    EXPECT_EQ(seen, (std::vector<int>{206, 2}));  // the bindings had already made 2 into 6

    mover->onScore.removeListener(first);
    mover->onScore.raise(1);
    EXPECT_EQ(seen.back(), 1);
    EXPECT_EQ(mover->onScore.listenerCount(), 1u);

    mover->onScore.removeAllListeners();
    EXPECT_EQ(mover->onScore.listenerCount(), 0u);
    EXPECT_EQ(mover->onScore.bindings().size(), 3u);
    // The bindings keep adding to the total, which stands at (6 + 1) * 2 * 1.5 = 21 by now, so it
    // is reset to make the next result readable.
    button->total = 0;
    mover->onScore.raise(2);
    EXPECT_EQ(button->total, 6);
}

TEST_F(WiredEventTest, ACopyOfAnEventKeepsItsBindingsOnly) {
    mover->onArrive.addListener([] {});
    WiredEvent<> copy = mover->onArrive;
    EXPECT_EQ(copy.bindings().size(), 2u);
    EXPECT_EQ(copy.listenerCount(), 0u);
}

TEST_F(WiredEventTest, ADestroyedTargetIsSkippedWithAWarning) {
    destroy(&button->object());
    world.step();
    log::Capture log;
    mover->onScore.raise(1);
    // All three bindings target the button, and each one warns for itself.
    EXPECT_EQ(log.count(LogSeverity::Warning, "is gone"), 3);
}

class NamedMessageTest : public EngineTest {
protected:
    void SetUp() override {
        target = Object::create("Target");
        counter = target->addComponent<TestCounter>();
        doubler = target->addComponent<TestDoubler>();
        // Left disabled on purpose, so the tests show that delivery does not depend on the enabled
        // flag.
        doubler->setEnabled(false);
    }
    Object* target = nullptr;
    TestCounter* counter = nullptr;
    TestDoubler* doubler = nullptr;
};

TEST_F(NamedMessageTest, EveryComponentThatRegistersTheNameGetsItEnabledOrNot) {
    EXPECT_TRUE(sendNamedMessage(*target, "Add", 3));
    EXPECT_EQ(counter->total, 3);
    EXPECT_EQ(doubler->total, 3);
    EXPECT_TRUE(sendNamedMessage(*target, "Double"));
    EXPECT_EQ(doubler->total, 6);
    EXPECT_TRUE(sendNamedMessage(*target, "State", true));
    EXPECT_TRUE(counter->state);
    EXPECT_TRUE(doubler->state);
}

TEST_F(NamedMessageTest, AnInactiveObjectGetsNothing) {
    target->setActive(false);
    log::Capture log;
    // A receiver is required here, yet nothing is logged: being inactive is not treated as a
    // missing receiver.
    EXPECT_FALSE(sendNamedMessage(*target, "Bump", {}, true));
    EXPECT_EQ(counter->total, 0);
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(NamedMessageTest, AMissingReceiverIsAnErrorOnlyWhenOneIsRequired) {
    log::Capture log;
    EXPECT_FALSE(sendNamedMessage(*target, "Jump"));
    EXPECT_EQ(log.entries().size(), 0u);
    EXPECT_FALSE(sendNamedMessage(*target, "Jump", {}, true));
    EXPECT_EQ(log.count(LogSeverity::Error, "takes \"Jump\""), 1);
}

TEST_F(NamedMessageTest, AnArgumentOfTheWrongKindIsNotDelivered) {
    log::Capture log;
    EXPECT_FALSE(sendNamedMessage(*target, "Add", std::string("three")));
    EXPECT_EQ(counter->total, 0);
    // Both components take Add, and each refuses the string with its own warning.
    EXPECT_EQ(log.count(LogSeverity::Warning, "takes an int"), 2);
    EXPECT_TRUE(sendNamedMessage(*target, "Scale", 2));  // an int is a fine float
}

}  // namespace
}  // namespace platform::test
