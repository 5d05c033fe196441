/*
 * Runs tweens on a Transform in simulated time and checks the pose at chosen moments; the last
 * test does the same for typed-out text. A test makes a tween, steps the world by binary fractions
 * of a second and compares with values worked out by hand, mostly with linear ease so that
 * progress equals elapsed time. Within a test, tweens often share one transform and one clock, so
 * the order of runs and new tweens decides the expected numbers.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "tests/platform/math/MathPrint.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

// A power of two, so frame times add up without rounding and the exact comparisons can hold.
constexpr double kQuarter = 0.25;

class TransformTweenTest : public test::EngineTest {
protected:
    Object* object = Object::create("mover");
    Transform& t = object->transform();

    // Steps to `seconds` after the tween's start, in quarters.
    void runTo(double seconds) {
        // The argument is a running total, not a length: runTo(0.5) and then runTo(1.0) run half a
        // second each. Steps made directly on world are not counted here, so the two should not be
        // mixed.
        world.run(seconds - elapsed_, kQuarter);
        elapsed_ = seconds;
    }

private:
    double elapsed_ = 0.0;
};

TEST_F(TransformTweenTest, MovesInWorldLocalAndOneAxis) {
    Object* parent = Object::create("parent");
    parent->transform().setPosition(Vec3(10, 0, 0));
    t.setParent(&parent->transform(), false);
    tween::localMove(&t, Vec3(0, 2, 0), 1.0f).setEase(Ease::Linear);
    runTo(0.5);
    EXPECT_EQ(t.localPosition(), Vec3(0, 1, 0));
    EXPECT_EQ(t.position(), Vec3(10, 1, 0));
    runTo(1.0);

    // Two tweens on one transform: the axis move owns z, the full move the rest.
    tween::move(&t, Vec3(0, 0, 0), 1.0f).setEase(Ease::Linear);
    // The full move also heads for z = 0, so the z of 2 below shows that this tween's write is the
    // one that stands. The rest is half of the way from (10, 2, 0) to the origin.
    tween::moveZ(&t, 4.0f, 1.0f).setEase(Ease::Linear);
    runTo(1.5);
    EXPECT_VEC_NEAR(t.position(), Vec3(5, 1, 2), 1e-5f);
}

TEST_F(TransformTweenTest, RotationsTurnTheWayTheirKindSays) {
    struct Case {
        const char* name;
        Vec3 start;
        TweenHandle (*make)(Transform&);
        Quat half;
        Quat end;
    };
    // From 350 to 10 is 20 degrees by way of 0, so half way is 0. From 0 to 270 is shorter as -90,
    // hence -45. The 360 case ends where it began, so its 180 at the half is what proves the turn.
    const Case cases[] = {
        {"Euler target turns the short way through 0", Vec3(0, 350, 0),
         [](Transform& tr) { return tween::rotateTo(&tr, Vec3(0, 10, 0), 1.0f); }, Quat::euler(0, 0, 0),
         Quat::euler(0, 10, 0)},
        {"Euler target more than 180 away turns the other way", Vec3(0, 0, 0),
         [](Transform& tr) { return tween::rotateTo(&tr, Vec3(0, 270, 0), 1.0f); }, Quat::euler(0, -45, 0),
         Quat::euler(0, 270, 0)},
        {"quaternion target slerps", Vec3(0, 0, 0),
         [](Transform& tr) { return tween::rotateTo(&tr, Quat::euler(0, 90, 0), 1.0f); },
         Quat::euler(0, 45, 0), Quat::euler(0, 90, 0)},
        {"beyond 360 takes the long way", Vec3(0, 0, 0),
         [](Transform& tr) { return tween::rotateBeyond360(&tr, Vec3(0, 0, 360), 1.0f); },
         Quat::euler(0, 0, 180), Quat::identity()},
        {"local axes turn by an amount", Vec3(90, 0, 0),
         [](Transform& tr) { return tween::localRotateBy(&tr, Vec3(0, 0, 180), 1.0f); },
         Quat::euler(90, 0, 0) * Quat::euler(0, 0, 90), Quat::euler(90, 0, 0) * Quat::euler(0, 0, 180)},
    };
    for (const Case& c : cases) {
        t.setEulerAngles(c.start);
        c.make(t).setEase(Ease::Linear);
        world.run(0.5, kQuarter);
        EXPECT_QUAT_NEAR(t.rotation(), c.half, 0.01f) << c.name;
        world.run(0.5, kQuarter);
        EXPECT_QUAT_NEAR(t.rotation(), c.end, 0.01f) << c.name;
    }
}

TEST_F(TransformTweenTest, IncrementalSpinsCarryOnAndEndlessSpinsRestart) {
    tween::localRotateBeyond360(&t, Vec3(0, 0, 360), 2.0f)
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Incremental);
    runTo(3.0);
    EXPECT_QUAT_NEAR(t.rotation(), Quat::euler(0, 0, 180), 0.01f);
    runTo(4.0);

    // Made at 4 s, when the two turns are over. A quarter of a loop is 22.5 degrees; at 5.25 a
    // tween that carried on would stand at 112.5.
    TweenHandle spin = tween::localRotateBy(&t, Vec3(0, 90, 0), 1.0f).setEase(Ease::Linear).setLoops(-1);
    runTo(4.25);
    EXPECT_QUAT_NEAR(t.rotation(), Quat::euler(0, 22.5f, 0), 0.01f);
    runTo(5.25);  // restarted from its start, not carried on
    EXPECT_QUAT_NEAR(t.rotation(), Quat::euler(0, 22.5f, 0), 0.01f);
    EXPECT_TRUE(spin.isActive());
}

TEST_F(TransformTweenTest, ScaleToAndFrom) {
    tween::scaleTo(&t, 3.0f, 1.0f).setEase(Ease::Linear);
    runTo(0.5);
    EXPECT_EQ(t.localScale(), Vec3(2, 2, 2));
    runTo(1.0);

    // A pop-in: set to 0 at once, then back to the scale it had.
    tween::scaleTo(&t, 0.0f, 1.0f).setEase(Ease::Linear).from();
    // Checked before any step, since from() writes the start at once. The tween then runs from 0
    // to the 3 left by the first one.
    EXPECT_EQ(t.localScale(), Vec3(0, 0, 0));
    runTo(1.5);
    EXPECT_EQ(t.localScale(), Vec3(1.5f, 1.5f, 1.5f));
}

TEST_F(TransformTweenTest, PunchSwingsWithDecayAndComesToRest) {
    // 4 legs: out by the punch, back past the start by half of 2/3, out by 1/3, home.
    tween::punchScale(&t, Vec3(1, 1, 1), 1.0f, 4, 0.5f).setEase(Ease::Linear);
    // The strength falls by a third with each leg, 1, 2/3, 1/3, 0, and the 0.5 halves the backward
    // swing: 1 - 0.5 * 2/3 = 2/3. A leg lasts 1 s / 4, so each step lands on a turning point.
    const float expected[] = {2.0f, 1.0f - 1.0f / 3.0f, 1.0f + 1.0f / 3.0f, 1.0f};
    for (float e : expected) {
        world.step(kQuarter);
        EXPECT_NEAR(t.localScale().x, e, 1e-5f);
    }
    EXPECT_EQ(t.localScale(), Vec3::one());

    // Two legs at least, however low the vibrato.
    tween::punchScale(&t, Vec3(0, 2, 0), 1.0f, 0).setEase(Ease::Linear);
    world.run(0.5, kQuarter);
    EXPECT_VEC_NEAR(t.localScale(), Vec3(1, 3, 1), 1e-5f);
}

TEST_F(TransformTweenTest, ShakesReplayFromASeedStayWithinStrengthAndEndAtRest) {
    // Resets the pose and the seed before the tween is made, so two calls with the same shake
    // start alike and must give equal lists.
    auto sample = [&](TweenHandle (*make)(Transform&)) {
        t.setLocalPosition(Vec3(1, 2, 3));
        t.setLocalRotation(Quat::euler(0, 30, 0));
        Random::seed(7);
        make(t).setEase(Ease::Linear);
        std::vector<Vec3> seen;
        for (int i = 0; i < 8; ++i) {
            world.step(1.0 / 16.0);
            seen.push_back(t.localPosition());
            EXPECT_LE(Vec3::distance(t.localPosition(), Vec3(1, 2, 3)), 0.5f + 1e-5f);
            EXPECT_LE(Quat::angle(t.localRotation(), Quat::euler(0, 30, 0)), 20.0f + 1e-3f);
        }
        EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));
        EXPECT_QUAT_NEAR(t.localRotation(), Quat::euler(0, 30, 0), 0.01f);
        return seen;
    };
    auto shakeMove = [](Transform& tr) { return tween::shakePosition(&tr, 0.5f, 0.5f); };
    const auto first = sample(shakeMove);
    EXPECT_EQ(sample(shakeMove), first);
    // Without this a shake that never moved would pass the checks above.
    EXPECT_NE(first.front(), Vec3(1, 2, 3));
    // Rotation shakes keep to about 20 degrees per axis around the start (|offset| <= strength).
    sample([](Transform& tr) { return tween::shakeRotation(&tr, 0.5f, Vec3(0, 10, 10), 10, 45.0f, false); });
}

TEST_F(TransformTweenTest, JumpHopsOverALinearGroundTrack) {
    struct Case {
        int jumps;
        Vec3 quarter;
        Vec3 half;
    };
    // The hop is a parabola over the ground track: with height 2, a quarter of one hop is 4 * 2 *
    // 0.25 * 0.75 = 1.5. With two hops the same moment is the top of the first, and half time is a
    // landing.
    const Case cases[] = {
        {1, Vec3(1, 1.5f, 0), Vec3(2, 2, 0)},
        {2, Vec3(1, 2, 0), Vec3(2, 0, 0)},
    };
    for (const Case& c : cases) {
        t.setPosition(Vec3::zero());
        tween::jump(&t, Vec3(4, 0, 0), 2.0f, c.jumps, 1.0f).setEase(Ease::Linear);
        world.step(kQuarter);
        EXPECT_VEC_NEAR(t.position(), c.quarter, 1e-5f) << c.jumps;
        world.step(kQuarter);
        EXPECT_VEC_NEAR(t.position(), c.half, 1e-5f) << c.jumps;
        world.run(0.5, kQuarter);
        EXPECT_EQ(t.position(), Vec3(4, 0, 0));
    }

    // A local jump towards a raised point, with the ground track itself rising.
    log::Capture capture;
    t.setLocalPosition(Vec3::zero());
    // A count of 0 is raised to one hop. Half way the ground has risen to 1 and the hop adds its
    // full height of 1, hence y = 2.
    tween::localJump(&t, Vec3(0, 2, 0), 1.0f, 0, 1.0f).setEase(Ease::Linear);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "at least one hop"), 1);
    world.run(0.5, kQuarter);
    EXPECT_VEC_NEAR(t.localPosition(), Vec3(0, 2, 0), 1e-5f);
}

TEST_F(TransformTweenTest, PathsRunAtConstantSpeedAndFaceAhead) {
    PathOptions straight;
    straight.type = PathType::Linear;
    straight.lookAhead = 0.5f;
    t.setPosition(Vec3(0, 0, 0));
    // The start joins the waypoints, so the track is 3 + 4 = 7 long. A quarter is 1.75 along x;
    // three quarters is 5.25, which is 2.25 into the second leg. Yoyo passes that point again at
    // 1.25.
    TweenHandle h = tween::path(&t, {Vec3(3, 0, 0), Vec3(3, 0, 4)}, 1.0f, straight)
                        .setEase(Ease::Linear)
                        .setLoops(2, LoopType::Yoyo);
    runTo(0.25);
    EXPECT_VEC_NEAR(t.position(), Vec3(1.75f, 0, 0), 1e-4f);
    EXPECT_QUAT_NEAR(t.rotation(), Quat::lookRotation(Vec3::right()), 0.01f);
    runTo(0.75);
    EXPECT_VEC_NEAR(t.position(), Vec3(3, 0, 2.25f), 1e-4f);
    EXPECT_QUAT_NEAR(t.rotation(), Quat::lookRotation(Vec3::forward()), 0.01f);
    runTo(1.25);  // on the way back it faces back
    EXPECT_VEC_NEAR(t.position(), Vec3(3, 0, 2.25f), 1e-4f);
    EXPECT_QUAT_NEAR(t.rotation(), Quat::lookRotation(Vec3::back()), 0.01f);
    runTo(2.0);
    EXPECT_EQ(t.position(), Vec3::zero());
    EXPECT_FALSE(h.isActive());
}

TEST_F(TransformTweenTest, RelativeClosedAndIncrementalPaths) {
    // Relative offsets from where it starts, closed back to the start.
    PathOptions ring;
    ring.type = PathType::Linear;
    ring.closed = true;
    ring.local = true;
    t.setLocalPosition(Vec3(10, 0, 0));
    tween::path(&t, {Vec3(2, 0, 0), Vec3(2, 0, 2), Vec3(0, 0, 2)}, 1.0f, ring)
        .setEase(Ease::Linear)
        .setRelative();
    runTo(0.5);
    EXPECT_VEC_NEAR(t.localPosition(), Vec3(12, 0, 2), 1e-4f);
    runTo(1.0);
    EXPECT_VEC_NEAR(t.localPosition(), Vec3(10, 0, 0), 1e-4f);

    // An open Catmull-Rom path looped incrementally goes on from its end.
    t.setLocalPosition(Vec3::zero());
    tween::path(&t, {Vec3(1, 1, 0), Vec3(2, 0, 0)}, 1.0f)
        .setEase(Ease::Linear)
        .setLoops(2, LoopType::Incremental);
    // The tween was made at 1 s, so this is the middle of its second loop. The path is symmetric
    // about (1, 1, 0), and the first loop's end adds (2, 0, 0).
    runTo(2.5);
    EXPECT_VEC_NEAR(t.localPosition(), Vec3(3, 1, 0), 1e-3f);
    runTo(3.0);
    EXPECT_VEC_NEAR(t.localPosition(), Vec3(4, 0, 0), 1e-4f);

    log::Capture capture;
    EXPECT_FALSE(tween::path(&t, {}, 1.0f).isActive());
    EXPECT_EQ(capture.count(LogSeverity::Error, "at least one waypoint"), 1);
}

TEST_F(TransformTweenTest, KindsWithoutAFromFormSaySo) {
    log::Capture capture;
    t.setPosition(Vec3::zero());
    tween::jump(&t, Vec3(1, 0, 0), 1.0f, 1, 1.0f).from();
    EXPECT_EQ(capture.count(LogSeverity::Warning, "no from() form"), 1);
    EXPECT_EQ(t.position(), Vec3::zero());
}

TEST_F(TransformTweenTest, TypedTextAppearsAUnitAtATime) {
    std::vector<std::string> shown;
    tween::typeText([&](const std::string& s) { shown.push_back(s); }, "<b>ab</b>cd", 1.0f, object)
        .setEase(Ease::Linear);
    // Four visible letters take a quarter second each; tags take no time, and an open one is
    // closed in the partial text. Eight frames give five entries, as the setter is called just
    // when the text changes.
    world.run(1.0, 0.125);
    EXPECT_EQ(shown, (std::vector<std::string>{"", "<b>a</b>", "<b>ab</b>", "<b>ab</b>c", "<b>ab</b>cd"}));
}

}  // namespace
}  // namespace platform
