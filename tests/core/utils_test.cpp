/*
 * Exercises general-purpose helpers: random picks, shuffling and curve keys, vibration, colours,
 * layers and level flags, then routines, transforms, clips and angle clamping. Most tests run on
 * fixtures built on CoreTest, whose world moves game time forward and whose log lets a test count
 * messages. Random code is checked either by reseeding the shared generator KivoUtils::rng or by
 * drawing so often that a false failure is very unlikely. The animator tests extend the
 * ExtensionMethods fixture with a controller of three states.
 */
#include "core/Utils.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <numeric>
#include <string>
#include <vector>

#include "core/ExtensionMethods.h"
#include "core/KivoUtils.h"
#include "core/Preference.h"
#include "platform/anim/AnimController.h"
#include "platform/anim/AnimationClip.h"
#include "platform/anim/AnimationCurve.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Resources.h"
#include "platform/device/Device.h"
#include "platform/physics/Collider.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::ExtensionMethods;
using Kivo::KivoUtils;
using Kivo::MathUtils;
using Kivo::Utils;
using platform::Object;
using platform::Vec3;

// Gives 0 up to count - 1, so iota(3) is {0, 1, 2}. The values are distinct and ascending, which
// lets a test sort a random pick and compare it directly with its source. The count must not be
// negative, because the cast would turn it into a huge size.
std::vector<int> iota(int count) {
    std::vector<int> values(static_cast<std::size_t>(count));
    std::iota(values.begin(), values.end(), 0);
    return values;
}

// ---- KivoUtils ----

class KivoUtilsTest : public core_test::CoreTest {};

TEST_F(KivoUtilsTest, RandomElementsAreClampedToTheSequence) {
    const std::vector<int> values = iota(6);
    // A request for 50 out of 6 is cut to six. Sorting the pick and finding 0 to 5 again also
    // proves that no element was drawn twice, and a count of -1 is treated as zero.
    std::vector<int> all = KivoUtils::GetRandomElements(values, 50);
    ASSERT_EQ(all.size(), 6u);
    std::ranges::sort(all);
    EXPECT_EQ(all, values);
    EXPECT_TRUE(KivoUtils::GetRandomElements(values, -1).empty());
    EXPECT_EQ(KivoUtils::GetRandomElements(values, 2).size(), 2u);
    EXPECT_EQ(values, iota(6)) << "the input is untouched";
}

TEST_F(KivoUtilsTest, RandomElementsComeInEveryOrder) {
    // Each of the 6 orders of three elements shows up over enough draws.
    std::vector<std::vector<int>> seen;
    // If the orders are equally likely, one given order stays unseen with probability (5/6)^200,
    // about 1e-16, so no fixed seed is needed.
    for (int i = 0; i < 200; ++i) {
        std::vector<int> order = KivoUtils::GetRandomElements(iota(3), 3);
        if (std::ranges::find(seen, order) == seen.end()) seen.push_back(order);
    }
    EXPECT_EQ(seen.size(), 6u);
}

TEST_F(KivoUtilsTest, ARandomElementOfNothingIsTheDefault) {
    // The fallback is the value-initialised element type: 0 for int and a null pointer for
    // Object*. A caller therefore cannot tell an empty list from one that really held 0.
    EXPECT_EQ(KivoUtils::GetRandomElement(std::vector<int>{}), 0);
    EXPECT_EQ(KivoUtils::GetRandomElement(std::vector<Object*>{}), nullptr);
    EXPECT_EQ(KivoUtils::GetRandomElement(std::vector<int>{7}), 7);
}

TEST_F(KivoUtilsTest, NullOrEmpty) {
    const std::vector<int>* none = nullptr;
    const std::vector<int> empty;
    const std::vector<int> one{1};
    // Both the pointer and the reference form are covered; only the pointer form can express a
    // missing list, and it must test for null before looking at the size.
    EXPECT_TRUE(KivoUtils::IsNullOrEmpty(none));
    EXPECT_TRUE(KivoUtils::IsNullOrEmpty(&empty));
    EXPECT_TRUE(KivoUtils::IsNullOrEmpty(empty));
    EXPECT_FALSE(KivoUtils::IsNullOrEmpty(one));
    EXPECT_FALSE(KivoUtils::IsNullOrEmpty(&one));
}

TEST_F(KivoUtilsTest, ShuffleSwapsFromTheBackWithItsOwnGenerator) {
    // The generator is shared static state, so the test puts in a known seed right before the
    // shuffle; a draw in between would shift the whole sequence.
    KivoUtils::rng = platform::Rng(99);
    std::vector<int> shuffled = iota(10);
    KivoUtils::Shuffle(shuffled);

    platform::Rng same(99);
    std::vector<int> expected = iota(10);
    // Replays the expected algorithm on a second generator with the same seed: i runs from 10 down
    // to 2, and a drawn index is swapped with i - 1. The direction, the bound and the number of
    // draws all matter here, so even an equally fair shuffle that draws differently would break
    // this test.
    for (int i = 10; i > 1; --i) std::swap(expected[same.next(i)], expected[i - 1]);
    EXPECT_EQ(shuffled, expected);
}

TEST_F(KivoUtilsTest, ShufflingOneElementDrawsNothing) {
    KivoUtils::rng = platform::Rng(5);
    std::vector<std::string> one{"baby5"};
    KivoUtils::Shuffle(one);
    EXPECT_EQ(one, (std::vector<std::string>{"baby5"}));
    // The next draw equals the first draw of a fresh generator with seed 5, so the shuffle
    // consumed nothing. The wide range of 1 << 30 makes a match by chance very unlikely.
    EXPECT_EQ(KivoUtils::rng.next(1 << 30), platform::Rng(5).next(1 << 30));
}

TEST_F(KivoUtilsTest, AKeyAtATakenTimeReplacesTheOldOne) {
    // The line starts with two keys, at times 0 and 1. The first key at 0.5 is new, so the call
    // returns false and the length becomes 3; the second finds that time taken, returns true and
    // leaves the length at 3.
    platform::AnimationCurve curve = platform::AnimationCurve::linear(0, 0, 1, 10);
    EXPECT_FALSE(KivoUtils::AddOrEditKeyFrame(curve, platform::Keyframe{0.5f, 3.0f}));
    EXPECT_EQ(curve.length(), 3);
    EXPECT_TRUE(KivoUtils::AddOrEditKeyFrame(curve, platform::Keyframe{0.5f, 7.0f}));
    EXPECT_EQ(curve.length(), 3);
    EXPECT_FLOAT_EQ(curve.evaluate(0.5f), 7.0f);
    // An end key can be replaced as well: the value at time 1 goes from 10 to -1.
    EXPECT_TRUE(KivoUtils::AddOrEditKeyFrame(curve, platform::Keyframe{1.0f, -1.0f}));
    EXPECT_FLOAT_EQ(curve.evaluate(1.0f), -1.0f);
}

TEST_F(KivoUtilsTest, PercentagesAndRadians) {
    // The two limits must hold on each draw, so they are repeated; a single draw could pass by
    // luck even if the comparison were off at the edge.
    for (int i = 0; i < 50; ++i) {
        EXPECT_FALSE(KivoUtils::RandomPercentage(0.0f));
        EXPECT_TRUE(KivoUtils::RandomPercentage(100.0f));
    }
    // The double overload keeps the factor at float precision, a little below pi/180, so 180
    // degrees come out slightly under pi. Swapping in the full double constant would fail this
    // comparison, which tolerates only a few units in the last place.
    EXPECT_DOUBLE_EQ(KivoUtils::ToRadians(180.0), 180.0 * 0.01745329238474369);
    EXPECT_FLOAT_EQ(KivoUtils::ToRadians(90.0f), 90.0f * 0.017453292f);
}

// ---- Utils without the Java bridge ----

class UtilsTest : public core_test::CoreTest {};

TEST_F(UtilsTest, TheVibrationStrengths) {
    struct Case {
        Utils::VibrationLevel level;
        int milliseconds;
        int amplitude;
    };
    // The last two cases, 4 and -1, are cast from plain integers and match none of the named
    // levels. They must give zero duration and zero amplitude rather than the strength of a
    // neighbouring level.
    for (Case c : {Case{Utils::VibrationLevel::Flash, 6, 20}, Case{Utils::VibrationLevel::Light, 20, 40},
                   Case{Utils::VibrationLevel::Medium, 40, 100}, Case{Utils::VibrationLevel::Heavy, 80, 255},
                   Case{static_cast<Utils::VibrationLevel>(4), 0, 0},
                   Case{static_cast<Utils::VibrationLevel>(-1), 0, 0}}) {
        const Utils::VibrationStrength s = Utils::StrengthOf(c.level);
        EXPECT_EQ(s.milliseconds, c.milliseconds) << static_cast<int>(c.level);
        EXPECT_EQ(s.amplitude, c.amplitude) << static_cast<int>(c.level);
    }
}

TEST_F(UtilsTest, WithoutJavaTheGameRunsOnWithoutVibration) {
    Utils* utils = Utils::Instance();
    ASSERT_NE(utils, nullptr);
    // With no Java object behind it the plugin stays null and strengths count as not customizable,
    // which is reported by exactly one warning.
    EXPECT_TRUE(utils->plugin.isNull());
    EXPECT_FALSE(utils->vibrationCustomizable);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "Utils: no vibration"), 1);
    // These calls carry no expectation of their own; the point is that they return normally with a
    // null plugin. The app query likewise answers false, also for an empty name.
    utils->VibrateFlash();
    utils->VibrateMedium();
    utils->Vibrate(Utils::VibrationLevel::Heavy);
    EXPECT_FALSE(utils->IsAppInstalled("com.example.maps"));
    EXPECT_FALSE(utils->IsAppInstalled(""));
}

// Where strengths cannot be set, the heavy vibration and a trigger contact fall back to the device's plain
// one, and both keep to the player's vibration option.
TEST_F(UtilsTest, PlainVibrationFallsBackToTheDeviceOnlyWhileTheOptionIsOn) {
    Utils* utils = Utils::Instance();
    ASSERT_NE(utils, nullptr);
    auto* trigger = utils->object().addComponent<platform::BoxCollider>();
    trigger->setTrigger(true);
    // The vibration count is read first and compared by difference, so vibrations from earlier
    // tests do not matter.
    const int before = platform::Device::vibrationCount();
    utils->VibrateHeavy();
    // The contact is handed to the handler directly, with no physics step, so exactly two
    // vibrations are expected: one from VibrateHeavy and one from the trigger.
    utils->onTriggerEnter(*trigger);
    EXPECT_EQ(platform::Device::vibrationCount(), before + 2);

    // With the option off the same two calls must add nothing, so the count stays at before + 2.
    Kivo::Preference::Instance()->SetVibrationOn(false);
    utils->VibrateHeavy();
    utils->onTriggerEnter(*trigger);
    EXPECT_EQ(platform::Device::vibrationCount(), before + 2);
}

TEST_F(UtilsTest, ARandomCurveValueComesFromBetweenTheFirstAndLastKey) {
    // Clamped outside its keys, the curve could only give 2 or 4 there; inside, it passes through 2..4.
    const platform::AnimationCurve curve = platform::AnimationCurve::linear(1, 2, 3, 4);
    // Both start values lie outside the allowed range 2 to 4, so the first sample replaces both of
    // them.
    float lowest = 5.0f;
    float highest = 1.0f;
    for (int i = 0; i < 200; ++i) {
        const float value = Utils::RandomCurveValue(curve);
        ASSERT_GE(value, 2.0f);
        ASSERT_LE(value, 4.0f);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    // On this line the value is the time plus 1, and the outer 0.2 at either end is a tenth of the
    // range. With evenly spread times, 200 draws miss one such end with probability 0.9^200, below
    // 1e-9.
    EXPECT_LT(lowest, 2.2f);
    EXPECT_GT(highest, 3.8f);
    // A curve without keys has no first or last time to draw between, and the result is 0.
    EXPECT_FLOAT_EQ(Utils::RandomCurveValue(platform::AnimationCurve()), 0.0f);
}

TEST_F(UtilsTest, LandDistanceIgnoresHeight) {
    // The points differ by 3 in x and 4 in z, which gives 5. Counting the height difference of 7
    // as well would give about 8.6.
    EXPECT_FLOAT_EQ(Utils::LandDistance(Vec3(0, 5, 0), Vec3(3, -2, 4)), 5.0f);
}

TEST_F(UtilsTest, ColourFromAPackedRgb) {
    // Each channel is a byte divided by 255: 0x33 is 51, so 0.2, and 0x66 is 102, so 0.4. Alpha is
    // 1 whether the top byte is 00 or ff, so it is not taken from the packed value.
    EXPECT_EQ(Utils::ColorFromUint(0x3366ffu), platform::Color(0.2f, 0.4f, 1.0f, 1.0f));
    EXPECT_EQ(Utils::ColorFromUint(0xff000000u), platform::Color(0.0f, 0.0f, 0.0f, 1.0f));
}

TEST_F(UtilsTest, LayersReachInactiveDescendants) {
    Object* root = Object::create("Preview");
    Object* child = Object::create("Model", root);
    Object* grandchild = Object::create("Hat", child);
    // Switching off the middle object makes the grandchild inactive in the hierarchy too, so a
    // walk that skipped inactive objects would miss both.
    child->setActive(false);
    Utils::SetLayerRecursively(*root, 12);
    EXPECT_EQ(root->layer(), 12);
    EXPECT_EQ(child->layer(), 12);
    EXPECT_EQ(grandchild->layer(), 12);
}

TEST_F(UtilsTest, LevelInfosAreOneFlagPerCharacter) {
    // The content root is global, so it is remembered here and put back at the end for the tests
    // that follow. The checks in between are EXPECTs, which do not leave the function early.
    const std::filesystem::path shipped = platform::Resources::contentRoot();
    Utils& utils = *Utils::Instance();
    EXPECT_TRUE(utils.GetLevelInfos().empty()) << "the game ships none";
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "no level info 'LevelInfo/LevelInfo'"), 1);

    platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "core" / "Resources");
    // The text 1101 becomes four flags, with '1' as true and '0' as false, in reading order.
    EXPECT_EQ(utils.GetLevelInfos(), (std::vector<bool>{true, true, false, true}));
    EXPECT_TRUE(log.contains("1101"));
    platform::Resources::setContentRoot(shipped);
}

// ---- ExtensionMethods ----

struct Host : platform::Behaviour {};

class ExtensionMethodsTest : public core_test::CoreTest {
protected:
    // Gives the routines an owner with no behaviour of its own. The delayed actions capture the
    // fixture and raise calls, so a test can tell a delay that never fired from one that fired
    // twice.
    Host& host = *Object::create("Host")->addComponent<Host>();
    int calls = 0;
};

TEST_F(ExtensionMethodsTest, ADelayRunsOnGameTimeSoSlowMotionStretchesIt) {
    platform::Time::setTimeScale(0.3f);
    ExtensionMethods::DelayRoutine(host, 1.0f, [this] { ++calls; });
    // At a scale of 0.3, 3.2 seconds of running are 0.96 of game time, just short of the delay;
    // 0.2 more bring it to 1.02 and the action fires. The last run shows that it fires only once.
    world.run(3.2, 0.1);
    EXPECT_EQ(calls, 0);
    world.run(0.2, 0.1);
    EXPECT_EQ(calls, 1);
    world.run(1.0, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ExtensionMethodsTest, ADelayIsDroppedWhenItsObjectGoesInactiveFirst) {
    ExtensionMethods::DelayRoutine(host, 0.5f, [this] { ++calls; });
    world.run(0.2, 0.1);
    // Going inactive ends the routine for good. Switching the object straight back on does not
    // resume it, although the following second is well past the delay of 0.5.
    host.object().setActive(false);
    host.object().setActive(true);
    world.run(1.0, 0.1);
    EXPECT_EQ(calls, 0);
}

TEST_F(ExtensionMethodsTest, ADelayWithoutAnActionJustEnds) {
    const platform::RoutineHandle handle = ExtensionMethods::DelayRoutine(host, 0.1f, nullptr);
    world.run(0.3, 0.1);
    // A null action must be checked before it is called; the routine still waits out its time and
    // finishes.
    EXPECT_TRUE(handle.isFinished());
}

TEST_F(ExtensionMethodsTest, KillingTheNamedDelaysStopsNoDelayRoutine) {
    ExtensionMethods::DelayRoutine(host, 0.2f, [this] { ++calls; });
    // Despite its name this call leaves a delay started by DelayRoutine running, so the action
    // still fires. Code that must cancel such a delay needs another way.
    ExtensionMethods::KillAllDelayRoutine(host);
    world.run(0.5, 0.1);
    EXPECT_EQ(calls, 1);
}

TEST_F(ExtensionMethodsTest, ClearChildsDestroysEveryChildAtTheNextFlush) {
    Object* parent = Object::create("Content");
    for (const char* name : {"a", "b", "c"}) Object::create(name, parent);
    ExtensionMethods::ClearChilds(parent->transform());
    EXPECT_EQ(parent->transform().childCount(), 3) << "still there until the flush";
    // Destruction takes effect during the step, not in ClearChilds. A loop that waited within the
    // same frame for childCount to reach zero would never end.
    world.step();
    EXPECT_EQ(parent->transform().childCount(), 0);
}

TEST_F(ExtensionMethodsTest, TransformHelpers) {
    platform::Transform& t = host.transform();
    // The three coordinates differ and the rotation is not the identity, so writing the wrong axis
    // or forgetting to reset the rotation would show.
    t.setLocalPositionAndRotation(Vec3(1, 2, 3), platform::Quat::euler(0, 90, 0));
    ExtensionMethods::SetLocalY(t, 7);
    EXPECT_EQ(t.localPosition(), Vec3(1, 7, 3));
    EXPECT_EQ(ExtensionMethods::ToXZ(Vec3(1, 7, 3)), platform::Vec2(1, 3));
    ExtensionMethods::ResetLocalRotateAndPosition(t);
    EXPECT_EQ(t.localPosition(), Vec3::zero());
    EXPECT_EQ(t.localRotation(), platform::Quat::identity());
}

TEST_F(ExtensionMethodsTest, PolylineLength) {
    const std::array<Vec3, 3> path{Vec3(0, 0, 0), Vec3(3, 4, 0), Vec3(3, 4, 12)};
    // The segments are 5 and 12 long, 17 together. A path of one point, or of none, has no segment
    // and must give 0 without reading past its end.
    EXPECT_FLOAT_EQ(ExtensionMethods::GetDistance(path), 17.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::GetDistance(std::span(path).first(1)), 0.0f);
    EXPECT_FLOAT_EQ(ExtensionMethods::GetDistance({}), 0.0f);
}

TEST_F(ExtensionMethodsTest, ContainsComparesIdentity) {
    Object* a = Object::create("Door");
    Object* b = Object::create("Door");
    const std::vector<Object*> doors{a};
    EXPECT_TRUE(ExtensionMethods::Contains(doors, a));
    EXPECT_FALSE(ExtensionMethods::Contains(doors, b)) << "same name, another object";
}

TEST_F(ExtensionMethodsTest, SetAlphaKeepsTheColour) {
    auto* sprite = Object::create("Shadow")->addComponent<platform::SpriteRenderer>();
    sprite->color = platform::Color(0.2f, 0.4f, 0.6f, 1.0f);
    // Only alpha changes, from 1 to 0.25; red, green and blue stay as they were.
    ExtensionMethods::SetAlpha(*sprite, 0.25f);
    EXPECT_EQ(sprite->color, platform::Color(0.2f, 0.4f, 0.6f, 0.25f));
}

class AnimatorHelpersTest : public ExtensionMethodsTest {
protected:
    // Builds one state per clip and names it after the clip, so a state can be looked up by clip
    // name. The member initialisers below have already run when this body starts, so the clips and
    // the animator exist. Idle goes in first, and the length test expects it to be playing before
    // any play call.
    AnimatorHelpersTest() {
        platform::AnimGraph graph;
        graph.parameters.push_back({"Attack", platform::AnimParamType::Trigger});
        for (const auto& clip : {idle, attack, heavy}) {
            platform::AnimState state;
            state.name = clip->name();
            state.clip = clip;
            graph.states.push_back(std::move(state));
        }
        animator.setController(platform::AnimController::create("Baby", std::move(graph)));
    }
    // Looks the state up through the controller the animator holds now, so after ReplaceClip it
    // returns the replacement and not the clip the graph was built with.
    std::shared_ptr<platform::AnimationClip> clipOfState(const char* state) const {
        const auto& controller = animator.controller();
        return controller->clipOf(controller->stateIndex(state));
    }

    std::shared_ptr<platform::AnimationClip> idle = platform::AnimationClip::create("Idle", 1.0f, true);
    std::shared_ptr<platform::AnimationClip> attack = platform::AnimationClip::create("Attack", 0.5f);
    std::shared_ptr<platform::AnimationClip> heavy = platform::AnimationClip::create("AttackHeavy", 0.8f);
    platform::Animator& animator = *Object::create("Baby")->addComponent<platform::Animator>();
};

TEST_F(AnimatorHelpersTest, ReplaceClipSwapsEveryClipWhoseNameHoldsTheState) {
    const auto hammer = platform::AnimationClip::create("HammerSwing", 0.6f);
    const auto base = animator.controller();
    // The match is by substring: "AttackHeavy" contains "Attack", so both states get the hammer
    // clip, while "Idle" keeps its own. The animator ends up with a different controller object,
    // so a pointer to the old one no longer describes it.
    ExtensionMethods::ReplaceClip(animator, "Attack", hammer);
    EXPECT_NE(animator.controller(), base);
    EXPECT_EQ(clipOfState("Attack"), hammer);
    EXPECT_EQ(clipOfState("AttackHeavy"), hammer);
    EXPECT_EQ(clipOfState("Idle"), idle);

    const auto wrapped = animator.controller();
    ExtensionMethods::ReplaceClip(animator, "Attack", nullptr);
    EXPECT_EQ(animator.controller(), wrapped) << "a null clip changes nothing";
}

TEST_F(AnimatorHelpersTest, TriggersAndTheLengthOfThePlayingClip) {
    Kivo::AnimationExtendsion::TryTrigger(animator, "Attack");
    EXPECT_TRUE(animator.isTriggerSet("Attack"));
    EXPECT_FLOAT_EQ(Kivo::AnimationExtendsion::GetClipLength(animator, "Idle"), 1.0f);
    // The length is reported only for the clip now playing: Attack is 0.5 long but gives 0 while
    // Idle plays. After play the new length can be read at once, without a world step.
    EXPECT_FLOAT_EQ(Kivo::AnimationExtendsion::GetClipLength(animator, "Attack"), 0.0f) << "not playing";
    animator.play("AttackHeavy");
    EXPECT_FLOAT_EQ(Kivo::AnimationExtendsion::GetClipLength(animator, "AttackHeavy"), 0.8f);
}

TEST(MathUtils, Clamp360) {
    struct Case {
        float in;
        float out;
    };
    // The result lies in 0 to 360 with both ends possible: 400 wraps to 40 and -30 to 330,
    // positive multiples such as 720 give 360, but negative ones such as -720 give 0. Code that
    // compares angles must therefore treat 0 and 360 as the same direction.
    for (Case c : {Case{-30, 330}, Case{-360, 0}, Case{-720, 0}, Case{0, 0}, Case{360, 360}, Case{400, 40},
                   Case{720, 360}, Case{1080, 360}, Case{-0.5f, 359.5f}}) {
        EXPECT_FLOAT_EQ(MathUtils::Clamp360(c.in), c.out) << c.in;
    }
    // At 1e30 subtracting 360 leaves a float unchanged, so wrapping by repeated subtraction would
    // never end. Only the range is checked, since the exact angle means nothing at this size.
    const float huge = MathUtils::Clamp360(1e30f);
    EXPECT_GE(huge, 0.0f);
    EXPECT_LE(huge, 360.0f);
}

}  // namespace
