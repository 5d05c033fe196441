/*
 * Runs small behaviours (two fades, a spin, a timed removal and an animator hook) in a test world
 * and checks their effect after a set stretch of world time. Drawn objects each get a material of
 * their own, so the colour read back through the renderer shows what the fade did to that object
 * alone. The hook is called by hand, and a listener component on the same object records the
 * messages it sends.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ColorFade.h"
#include "core/FadeLoop.h"
#include "core/RotateX.h"
#include "core/SelfDestruct.h"
#include "core/StateBehavior.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/core/CoreTest.h"

namespace {

using platform::Color;
using platform::Object;

// Hears the named message a state hook sends.
class StateListener : public platform::Behaviour {
public:
    // Keeps the arguments in order of arrival, so a test can tell enter (true) from exit (false).
    void Crouching(bool on) { heard.push_back(on); }
    std::vector<bool> heard;
};

}  // namespace

// The hook knows its receiver by a string only, so the method must be registered under that very
// name to be found.
MEADOWRAID_TYPE(StateListener, "WidgetsTestStateListener") {
    type.operation("Crouching", &StateListener::Crouching);
}

namespace {

class VisualBehavioursTest : public core_test::CoreTest {
protected:
    // An object drawn with its own lit material of the given colour.
    static Object* Drawn(const std::string& name, Color color) {
        Object* object = Object::create(name);
        object->addComponent<platform::MeshFilter>();
        auto* renderer = object->addComponent<platform::MeshRenderer>();
        auto material = platform::Material::create(platform::Shader::find("lit"));
        material->setColor(color);
        renderer->setSharedMaterial(material);
        return object;
    }
    // Nothing is checked here: the object must have a MeshRenderer with a material, as those from
    // Drawn do.
    static platform::Material& MaterialOf(Object& object) {
        return *object.getComponent<platform::MeshRenderer>()->material();
    }
};

TEST_F(VisualBehavioursTest, FadeLoopCallsBackOnceInItsLifeAndOnlyWithAMaterial) {
    Object* shoe = Drawn("Shoe", Color::white());
    auto* blink = shoe->addComponent<Kivo::FadeLoop>();
    int calls = 0;
    blink->Fade([&] { ++calls; });
    blink->Fade([&] { ++calls; });
    // Five legs of 0.2 s take 1.0 s, and the extra 0.1 s leaves room for the last one to finish.
    // An odd number of legs ends at the faded alpha; an even number would end back at the start.
    world.run(5 * 0.2 + 0.1);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(blink->callBacked);
    EXPECT_NEAR(MaterialOf(*shoe).color().a, 0.2f, 1e-4f) << "five legs end on the target";
    blink->Fade([&] { ++calls; });
    world.run(1.2);
    EXPECT_EQ(calls, 1) << "callBacked is never cleared";

    // Without a renderer there is no material to fade, so neither the count nor the flag may
    // change.
    auto* bare = Object::create("Bare")->addComponent<Kivo::FadeLoop>();
    bare->Fade([&] { ++calls; });
    world.run(1.2);
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(bare->callBacked);
}

TEST_F(VisualBehavioursTest, ColorFadeFlashesUntilHiddenAndThenRestoresTheColour) {
    const Color body{0.3f, 0.6f, 0.2f, 1.0f};
    Object* boss = Drawn("Boss", body);
    boss->setActive(false);  // so the fade wakes with its renderer set
    auto* flash = boss->addComponent<Kivo::ColorFade>();
    flash->renderer = boss->getComponent<platform::MeshRenderer>();
    boss->setActive(true);
    EXPECT_EQ(flash->originColor, body);

    flash->Show();
    // One flash takes 0.4 s: red climbs from 0.3 to about 1 in the first half and returns in the
    // second. The margin of 0.05 allows for the frame step.
    world.run(0.2);
    EXPECT_NEAR(MaterialOf(*boss).color().r, 1.0f, 0.05f);
    world.run(0.2);
    EXPECT_NEAR(MaterialOf(*boss).color().r, body.r, 0.05f) << "and back";
    flash->Hide();
    // Half a second is longer than a whole flash, so one still running would show. The colour is
    // compared exactly because the stored original is put back, not a value close to it.
    world.run(0.5);
    EXPECT_EQ(MaterialOf(*boss).color(), body) << "no flash runs on after Hide";
}

TEST_F(VisualBehavioursTest, RotateXWrapsOnlyAbove360) {
    struct Case {
        float speed;
        float seconds;
        float angle;
    };
    // 100 degrees a second for 4 s makes 400, which wraps to 40. -900 stays as it is because there
    // is no wrap below zero, and 270 never reaches the limit.
    for (const Case& c :
         {Case{100.0f, 4.0f, 40.0f}, Case{-90.0f, 10.0f, -900.0f}, Case{90.0f, 3.0f, 270.0f}}) {
        auto* spinner = Object::create("Spinner")->addComponent<Kivo::RotateX>();
        spinner->speed = c.speed;
        world.run(c.seconds);
        EXPECT_NEAR(spinner->angle, c.angle, 0.5f) << c.speed << " for " << c.seconds << " s";
        platform::destroy(&spinner->object());
        // The step gives the destroy a frame to take effect before the next spinner is made.
        world.step();
    }
}

TEST_F(VisualBehavioursTest, SelfDestructWaitsItsSecondsAndZeroKeepsTheObject) {
    Object* keeper = Object::create("Keeper");
    keeper->addComponent<Kivo::SelfDestruct>()->selfdestruct_in = 0.0f;
    Object* spark = Object::create("Spark");
    spark->addComponent<Kivo::SelfDestruct>();
    // These references turn false once their object is destroyed, where a raw pointer would be
    // left dangling.
    const platform::Ref<Object> kept = keeper;
    const platform::Ref<Object> sparked = spark;
    // Spark keeps the default delay, which the checks place between 3.9 s and 4.1 s.
    world.run(3.9);
    EXPECT_TRUE(sparked);
    world.run(0.2);
    EXPECT_FALSE(sparked);
    world.run(10.0);
    EXPECT_TRUE(kept);
}

TEST_F(VisualBehavioursTest, StateBehaviorTellsTheAnimatedObjectOnEnterAndExit) {
    Object* baby = Object::create("Baby");
    auto* animator = baby->addComponent<platform::Animator>();
    auto* listener = baby->addComponent<StateListener>();
    Kivo::StateBehavior hook("Crouching");
    hook.onStateEnter(*animator, {}, 0);
    hook.onStateExit(*animator, {}, 0);
    EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));

    Kivo::StateBehavior unheard("Nobody");
    unheard.onStateEnter(*animator, {}, 0);
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0) << "a missing receiver is fine";

    // The factory returns a maker, not a hook; calling it builds one with the given settings in
    // its fields.
    const auto made = platform::AnimStateHooks::factory("StateBehavior", {{"State", "Crouching"}});
    ASSERT_TRUE(made);
    // A dynamic_cast to a reference throws when the type is wrong, so a different hook fails the
    // test here.
    EXPECT_EQ(dynamic_cast<Kivo::StateBehavior&>(*made()).State, "Crouching");
}

}  // namespace
