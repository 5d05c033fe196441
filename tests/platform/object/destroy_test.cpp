/*
 * Checks when destroyed objects and components really go, which hooks they get on the way, and
 * what a Ref answers before and after. A destroy call only files a request. The step runs its
 * frame hooks first and then flushes the requests, and from then on a Ref to the target tests
 * false while keeping its identity. The last tests cover Refs that outlive their engine and Refs
 * tested from another thread.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <thread>
#include <unordered_set>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/scene/Search.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;
using test::Recorder;
using Lines = std::vector<std::string>;

TEST_F(EngineTest, DestroyIsDeferredToTheFlushAndChildrenGoWithTheirParent) {
    Recorder* parent = addRecorded(journal, "p");
    Recorder* child = addRecorded(journal, "c", &parent->object());
    Ref<Object> parentRef = parent->object().ref();
    Ref<Recorder> childRef = child;
    // Drops the create and enable lines, so that later checks see only what follows.
    journal.take();

    destroy(&parent->object());
    destroy(&parent->object());  // twice is a no-op
    EXPECT_TRUE(parentRef);
    EXPECT_EQ(findByName("c"), &child->object()) << "alive and searchable until the flush";
    EXPECT_TRUE(journal.take().empty());

    world.step(0.01);
    // The doomed objects still get their first start and a full frame, because the flush comes
    // after the late hooks. The parent's hooks then finish before the child's begin.
    EXPECT_EQ(journal.take(), (Lines{"p.start", "c.start", "p.frame", "c.frame", "p.late", "c.late",
                                     "p.disable", "p.destroy", "c.disable", "c.destroy"}));
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(childRef, nullptr);
    EXPECT_EQ(childRef.get(), nullptr);
    EXPECT_EQ(findByName("c"), nullptr);
}

TEST_F(EngineTest, DestroyingAComponentLeavesItsObject) {
    Recorder* r = addRecorded(journal, "r");
    Object* o = &r->object();
    journal.take();
    destroy(r);
    world.step(0.01);
    EXPECT_EQ(journal.take(), (Lines{"r.start", "r.frame", "r.late", "r.disable", "r.destroy"}));
    EXPECT_EQ(o->getComponent<Recorder>(), nullptr);
    // The one component left is the Transform.
    EXPECT_EQ(o->componentCount(), 1);
}

TEST_F(EngineTest, DestroyRunsNoHooksForComponentsNeverCreated) {
    Object* o = Object::create("sleeping");
    // Inactive before the component is added, so its onCreate never runs and no disable or destroy
    // hook is owed.
    o->setActive(false);
    o->addComponent<Recorder>(journal, "r");
    destroy(o);
    world.step();
    EXPECT_TRUE(journal.take().empty());
}

TEST_F(EngineTest, ADelayedDestroyCountsGameSeconds) {
    Ref<Object> o = Object::create("later")->ref();
    destroy(o, 0.5f);
    // Uses up 0.4 of the 0.5 seconds. The second at time scale 0 adds nothing, and the last step
    // of 0.2 brings the total to 0.6, past the limit.
    world.run(0.4, 0.1);
    EXPECT_TRUE(o);
    Time::setTimeScale(0.0f);
    world.run(1.0, 0.1);
    EXPECT_TRUE(o) << "game time stands still";
    Time::setTimeScale(1.0f);
    world.step(0.2);
    EXPECT_FALSE(o);
}

TEST_F(EngineTest, AnEarlierSecondRequestWins) {
    Ref<Object> o = Object::create("x")->ref();
    destroy(o, 5.0f);
    // Asks for the next flush while a request for five seconds is pending. The earlier time holds,
    // so one step is enough.
    destroy(o);
    world.step();
    EXPECT_FALSE(o);
}

// Destroys another object from its own onDestroy: the same flush takes that one too.
struct Chain : Behaviour {
    Ref<Object> next;
    void onDestroy() override { destroy(next); }
};

TEST_F(EngineTest, RequestsMadeByDestroyHooksAreFlushedTogether) {
    Object* a = Object::create("a");
    Ref<Object> b = Object::create("b")->ref();
    // Only "a" is destroyed by the test. "b" can go in the same step only if the flush also takes
    // requests made while it runs.
    a->addComponent<Chain>()->next = b;
    destroy(a);
    world.step();
    EXPECT_FALSE(b);
}

TEST_F(EngineTest, ATransformCannotBeDestroyedAlone) {
    log::Capture capture;
    Object* o = Object::create("o");
    destroy(&o->transform());
    world.step();
    // The request is refused with a warning, and the object stays alive with its Transform.
    EXPECT_TRUE(o->ref());
    EXPECT_EQ(capture.count(LogSeverity::Warning, "Transform"), 1);
}

// ---- Ref ----

TEST_F(EngineTest, RefsCompareByIdentityAndConvertSafely) {
    Object* o = Object::create("o");
    Recorder* r = o->addComponent<Recorder>(journal, "r");
    Ref<Recorder> derived = r;
    Ref<Behaviour> base = derived;
    Ref<Component> component = r->ref();

    EXPECT_EQ(base, derived);
    EXPECT_EQ(component, base);
    EXPECT_EQ(refCast<Recorder>(component).get(), r);
    // A cast to a type the component does not have gives an empty Ref.
    EXPECT_EQ(refCast<Transform>(component), nullptr);
    EXPECT_FALSE(Ref<Recorder>().isSet());

    std::map<Ref<Behaviour>, int> ordered{{base, 1}};
    std::unordered_set<Ref<Component>> hashed{component};
    // The key was stored through a Ref to the base class and is looked up through one to the
    // derived class, so order and hash must depend on identity and not on the static type.
    EXPECT_EQ(ordered.count(derived), 1u);
    EXPECT_EQ(hashed.count(component), 1u);

    destroy(o);
    world.step();
    EXPECT_FALSE(derived);
    // isSet tells whether the Ref was ever pointed at something, the bool test whether that target
    // is still alive.
    EXPECT_TRUE(derived.isSet());
    EXPECT_EQ(base, derived) << "a dead Ref keeps its identity";
    EXPECT_EQ(Ref<Behaviour>(derived), base) << "and so does its upcast";
    // The map still finds its key after the target died. If order depended on liveness, the entry
    // would be lost.
    EXPECT_EQ(ordered.count(derived), 1u);
}

TEST(RefAcrossEngines, ARefFromAnEarlierEngineNeverComesBack) {
    Ref<Object> stale;
    {
        // The inner scope ends this engine before the second one starts, while the Ref lives on
        // outside both.
        test::TestWorld first;
        stale = Object::create("old")->ref();
    }
    test::TestWorld second;
    // A Ref that remembered only its slot would now take one of the new objects for its old
    // target.
    for (int i = 0; i < 8; ++i) Object::create("new");  // reuses freed slots
    EXPECT_FALSE(stale);
}

// A bare liveness-checked target.
struct Token : RefTarget {};

// A Java answer tests a Ref on its own thread while the main thread makes thousands of targets: the
// table that answers must never move under the reader.
TEST(RefAcrossThreads, ALivenessTestOnAnotherThreadIsSafeWhileTheTableGrows) {
    auto watched = std::make_unique<Token>();
    const Ref<Token> ref(watched.get());
    std::atomic<bool> done{false};
    // Counts the times the reader found the target dead. The target lives until the reader has
    // joined, so a single count is an error.
    std::atomic<int> seenDead{0};
    std::thread reader([&] {
        while (!done.load()) seenDead += ref ? 0 : 1;
    });
    std::vector<std::unique_ptr<Token>> made;
    // Each target is kept alive in the vector, so its slot cannot be reused and the table has to
    // grow.
    for (int i = 0; i < 100000; ++i) made.push_back(std::make_unique<Token>());
    done = true;
    reader.join();
    EXPECT_EQ(seenDead.load(), 0);
    // Reset only after the join, so the reader can never see this death.
    watched.reset();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace platform
