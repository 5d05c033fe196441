/*
 * Runs animators in a stepped test world and checks states, parameters, clip events, hooks,
 * property tracks and history. The fixture builds a guard whose controller has looping Idle and
 * Patrol states and an Attack that ends by itself; other tests build small one-state controllers
 * for property tracks. Most tests set a trigger and then step the world, because a transition is
 * taken during a step and not by the setter. Setting a controller or enabling the animator, in
 * contrast, takes effect at once. Hooks and clip events reach the receiver through operation names
 * registered here.
 */
#include "platform/anim/Animator.h"

#include <gtest/gtest.h>

#include "platform/assets/TypeRegistry.h"
#include "platform/anim/AnimBindings.h"
#include "platform/log/Log.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

// Takes the "State" message a state hook sends and the event an attack clip raises.
class StateReceiver : public Behaviour {
public:
    void State(bool on) { states.push_back(on); }
    void TriggerEvent(int index) { events.push_back(index); }
    std::vector<bool> states;
    std::vector<int> events;
};

}  // namespace
}  // namespace platform

// Registration makes the two methods callable by name. The strings must match those used by the
// state hook and the clip event, or the calls find nothing. It stands outside the namespaces,
// hence the qualified type name.
MEADOWRAID_TYPE(platform::StateReceiver, "AnimTestStateReceiver") {
    type.operation("State", &platform::StateReceiver::State);
    type.operation("TriggerEvent", &platform::StateReceiver::TriggerEvent);
}

namespace platform {
namespace {

// Sends "State" true on entering its state and false on leaving, needing no receiver.
class StateMessage : public AnimStateHook {
public:
    void onStateEnter(Animator& a, const AnimStateInfo&, int) override { sendState(a, true); }
    void onStateExit(Animator& a, const AnimStateInfo&, int) override { sendState(a, false); }

private:
    // Only declared here; the body follows once NamedMessage.h has been included.
    static void sendState(Animator& a, bool on);
};

}  // namespace
}  // namespace platform

#include "platform/assets/NamedMessage.h"

namespace platform {
namespace {

void StateMessage::sendState(Animator& a, bool on) {
    sendNamedMessage(a.object(), "State", on);
}

AnimTransition on(const std::string& trigger, const std::string& to) {
    // One condition on the trigger and no exit time, so the transition does not wait for the clip
    // to finish.
    return {to, {{trigger}}, std::nullopt};
}

// The guard's controller in small: Idle and Patrol loop, Attack plays 0.6 s and falls back to Idle.
std::shared_ptr<AnimController> guardController() {
    AnimGraph g;
    for (const char* t : {"Idle", "Patrol", "Attack", "Win"})
        g.parameters.push_back({t, AnimParamType::Trigger});
    // The non-zero default lets a test tell a reset to the default from a reset to zero.
    g.parameters.push_back({"Blend", AnimParamType::Float, 0.5f});
    g.parameters.push_back({"Open", AnimParamType::Bool});
    auto attack = AnimationClip::create("Attack", 0.6f);
    // Lies well inside the 0.6 s clip, so one play passes it once.
    attack->addEvent({0.2f, "TriggerEvent", AnimEventArg{3}});
    g.states.push_back(
        {"Idle", AnimationClip::create("Idle", 1.0f, true), 1.0f, {on("Patrol", "Patrol")}, {}});
    // Patrol alone carries a hook, given as a factory that makes a new StateMessage.
    g.states.push_back(
        {"Patrol", AnimationClip::create("Patrol", 1.0f, true), 1.0f, {on("Idle", "Idle")}, {[] {
             return std::make_unique<StateMessage>();
         }}});
    // No conditions and an exit time of 1, which counts in clip lengths: the state leaves after
    // one full play, at 0.6 s.
    g.states.push_back({"Attack", attack, 1.0f, {{"Idle", {}, 1.0f}}, {}});
    // Attack can be entered from whichever state is current, so Idle and Patrol need no transition
    // of their own to it.
    g.anyState.push_back(on("Attack", "Attack"));
    return AnimController::create("Guard", std::move(g));
}

class AnimatorTest : public test::EngineTest {
protected:
    void SetUp() override {
        guard = Object::create("Guard");
        receiver = guard->addComponent<StateReceiver>();
        animator = guard->addComponent<Animator>();
        // Enters the default state straight away: state() already gives "Idle" before the first
        // step.
        animator->setController(guardController());
    }
    std::string state() const { return animator->currentStateInfo().name; }

    Object* guard = nullptr;
    StateReceiver* receiver = nullptr;
    Animator* animator = nullptr;
};

TEST_F(AnimatorTest, ATriggerWaitsForATransitionThatConsumesIt) {
    EXPECT_EQ(state(), "Idle");
    animator->setTrigger("Win");  // no transition tests it
    animator->setTrigger("Patrol");
    world.step();
    EXPECT_EQ(state(), "Patrol");
    // Taking the transition used the trigger up, while "Win", which no transition tests, stays set
    // until it is reset by hand.
    EXPECT_FALSE(animator->isTriggerSet("Patrol"));
    EXPECT_TRUE(animator->isTriggerSet("Win"));
    animator->resetTrigger("Win");
    EXPECT_FALSE(animator->isTriggerSet("Win"));
    // Counts how often the trigger was set, so being consumed does not lower it.
    EXPECT_EQ(animator->triggerCount("Patrol"), 1);
}

TEST_F(AnimatorTest, ExitTimeReturnsAfterTheClipAndClipLengthsAreReadable) {
    animator->setTrigger("Attack");
    world.step(0.1);
    EXPECT_EQ(state(), "Attack");
    EXPECT_EQ(animator->currentClips(), (std::vector<AnimClipInfo>{{"Attack", 0.6f}}));
    // With the first step this asks for 0.55 s in total, still short of the 0.6 s clip. The next
    // 0.2 s goes past its end.
    world.run(0.45, 0.1);
    EXPECT_EQ(state(), "Attack");
    world.run(0.2, 0.1);
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, ClipEventsCallTheNamedOperationOnce) {
    animator->setTrigger("Attack");
    world.step(0.1);
    // Longer than the whole clip, so the event would show up twice if it were raised again on a
    // later frame or on leaving the state.
    world.run(1.0, 0.1);
    EXPECT_EQ(receiver->events, (std::vector<int>{3}));
}

TEST_F(AnimatorTest, StateHooksSendNamedMessagesOnEnterAndExit) {
    animator->setTrigger("Patrol");
    world.step();
    EXPECT_EQ(receiver->states, (std::vector<bool>{true}));
    animator->setTrigger("Idle");
    world.step();
    EXPECT_EQ(receiver->states, (std::vector<bool>{true, false}));
}

TEST_F(AnimatorTest, ReEnablingResetsParametersAndStateAndLosesTriggers) {
    animator->setFloat("Blend", 1.0f);
    animator->setBool("Open", true);
    animator->setTrigger("Patrol");
    world.step();
    animator->setEnabled(false);
    animator->setTrigger("Attack");  // lost with the reset
    world.step();
    EXPECT_EQ(state(), "Patrol");  // frozen while disabled
    // Switching the object off and on while the animator itself is disabled must not start it;
    // only the setEnabled call below does.
    guard->setActive(false);
    guard->setActive(true);
    animator->setEnabled(true);
    EXPECT_EQ(state(), "Idle");
    EXPECT_FLOAT_EQ(animator->getFloat("Blend"), 0.5f);
    EXPECT_FALSE(animator->getBool("Open"));
    // One more step shows that the Attack trigger set while disabled is really gone, not just
    // waiting.
    world.step();
    EXPECT_EQ(state(), "Idle");
}

TEST_F(AnimatorTest, MissingOrMistypedParametersWarnAndDoNothing) {
    log::Capture capture;
    animator->setTrigger("Fly");
    animator->setInt("Blend", 2);
    animator->setFloat("Open", 1.0f);
    EXPECT_EQ(animator->getInt("RunType"), 0);
    // "Fly" and "RunType" do not exist, "Blend" is a float and "Open" a bool: one warning for each
    // of the four calls. The read of a missing int gives 0.
    EXPECT_EQ(capture.count(LogSeverity::Warning), 4);
    EXPECT_FLOAT_EQ(animator->getFloat("Blend"), 0.5f);
    // Refused calls are not recorded, and no step has run yet that would record Idle being
    // entered.
    EXPECT_TRUE(animator->history().empty());
}

TEST_F(AnimatorTest, AnOverrideSwapsClipsAndKeepsTheTriggers) {
    auto base = guardController();
    auto melee = AnimatorOverride::create(base);
    auto longAttack = AnimationClip::create("MeleeAttack", 1.2f);
    // Overrides are keyed by the base's clip object. guardController() makes new clips on each
    // call, so the key has to come from this base and not from the fixture's controller.
    melee->setOverrides({{base->clipOf(base->stateIndex("Attack")), longAttack}});
    animator->setController(melee);
    // The list has an entry for each of the base's three clips, in state order, with null where
    // nothing replaces the clip. Attack is entry 2.
    ASSERT_EQ(melee->overrides().size(), 3u);
    EXPECT_EQ(melee->overrides()[2].second, longAttack);
    EXPECT_EQ(melee->overrides()[0].second, nullptr);
    animator->setTrigger("Attack");
    world.step();
    EXPECT_EQ(animator->currentClips(), (std::vector<AnimClipInfo>{{"MeleeAttack", 1.2f}}));
    // 0.8 s is past the end of the original 0.6 s clip but before the 1.2 s of its replacement.
    world.run(0.8, 0.1);
    EXPECT_EQ(state(), "Attack");  // the longer clip holds the state longer
}

TEST_F(AnimatorTest, HistoryRecordsParametersAndStatesInOrder) {
    animator->setInt("Blend", 1);  // refused: not recorded
    animator->setTrigger("Patrol");
    world.step();
    std::vector<std::string> seen;
    for (const AnimRecord& r : animator->history()) seen.push_back(r.name);
    // The trigger is recorded when it is set, before the first step. That step then records Idle
    // entered, Idle left and Patrol entered.
    EXPECT_EQ(seen, (std::vector<std::string>{"Patrol", "Idle", "Idle", "Patrol"}));
    EXPECT_EQ(animator->history()[1].kind, AnimRecord::Kind::Enter);
    EXPECT_EQ(animator->history()[2].kind, AnimRecord::Kind::Exit);
}

// A pulse on a button: its scale goes 1 -> 1.2 over 0.5 s, and its badge child is hidden from 0.25 s on.
std::shared_ptr<AnimController> pulseController() {
    auto clip = AnimationClip::create("AdButtonPulse", 0.5f);
    AnimTrack scale{"", "localScale", {}};
    // One curve each for x, y and z.
    for (int i = 0; i < 3; ++i) scale.curves.push_back(AnimationCurve::linear(0, 1, 0.5f, 1.2f));
    clip->addTrack(scale);
    // The infinite out tangent makes a step: the value stays 1 until 0.25 s and then jumps to 0,
    // with no blend between.
    AnimationCurve hide({Keyframe{0, 1, 0, std::numeric_limits<float>::infinity()}, Keyframe{0.25f, 0}});
    clip->addTrack({"Badge", "active", {hide}});
    // No child has this name, so the track cannot be applied and should cause a warning.
    clip->addTrack({"Missing", "active", {hide}});
    AnimGraph g;
    g.states.push_back({"Pulse", clip, 1.0f, {}, {}});
    return AnimController::create("Pulse", std::move(g));
}

TEST_F(AnimatorTest, PropertyClipsStartFromTimeZeroWhenEnabledAndFreezeWhenDisabled) {
    Object* button = Object::create("AdsButton");
    Object* badge = Object::create("Badge", button);
    auto* a = button->addComponent<Animator>();
    // Begins before the controller is set, because that call already applies the pose at time
    // zero.
    log::Capture capture;
    a->setController(pulseController());
    EXPECT_EQ(button->transform().localScale(), Vec3::one());
    world.step(0.3);
    // 1 + 0.2 * 0.3 / 0.5 = 1.12, and 0.3 s is past the badge's step at 0.25 s.
    EXPECT_NEAR(button->transform().localScale().x, 1.12f, 1e-5f);
    EXPECT_FALSE(badge->activeSelf());
    a->setEnabled(false);
    world.step(0.1);
    EXPECT_NEAR(button->transform().localScale().x, 1.12f, 1e-5f);
    a->setEnabled(true);
    // Enabling restarts the clip and applies its first pose without waiting for a step, which also
    // shows the badge again.
    EXPECT_EQ(button->transform().localScale(), Vec3::one());
    EXPECT_TRUE(badge->activeSelf());
    world.run(1.0, 0.25);
    // The clip does not loop, so after 0.5 s the last value is held.
    EXPECT_NEAR(button->transform().localScale().x, 1.2f, 1e-5f);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "Missing"), 1);  // reported once, not every frame
}

// A graphic of another facility that drives its colour through the same property name.
class Tinted : public Behaviour {
public:
    Color tint;
};

TEST_F(AnimatorTest, ColourTracksReachSpritesAndWhateverOtherFacilitiesRegister) {
    // The binding receives four floats, one per curve of the track. Returning false for an object
    // without Tinted leaves "color" to other bindings, which is how the sprite below still gets
    // its value.
    AnimBindings::add("color", 4, [](Object& o, std::span<const float> v) {
        auto* t = o.getComponent<Tinted>();
        if (t) t->tint = Color(v[0], v[1], v[2], v[3]);
        return t != nullptr;
    });
    auto clip = AnimationClip::create("Fade", 1.0f);
    AnimTrack fade{"", "color", {}};
    // Red, green and blue stay at 1 while alpha falls from 1 to 0 over a second, so it is 0.5
    // after 0.5 s.
    for (float end : {1.0f, 1.0f, 1.0f, 0.0f}) fade.curves.push_back(AnimationCurve::linear(0, 1, 1, end));
    clip->addTrack(fade);
    AnimGraph g;
    g.states.push_back({"Fade", clip, 1.0f, {}, {}});
    auto controller = AnimController::create("Fade", std::move(g));
    Object* icon = Object::create("Icon");
    auto* sprite = icon->addComponent<SpriteRenderer>();
    icon->addComponent<Animator>()->setController(controller);
    Object* panel = Object::create("Panel");
    auto* tinted = panel->addComponent<Tinted>();
    // Both animators share one controller, yet each writes to its own object.
    panel->addComponent<Animator>()->setController(controller);
    world.run(0.5, 0.25);
    EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5f);
    EXPECT_NEAR(tinted->tint.a, 0.5f, 1e-5f);
}

}  // namespace
}  // namespace platform
