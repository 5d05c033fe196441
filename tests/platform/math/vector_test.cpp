/*
 * Pins the vector types where direction, sign or length can go wrong. Inputs too short to have a
 * direction give zero vectors or zero angles instead of NaN, and the clamped helpers stop at their
 * target. The last test covers the ground-plane functions, which work on x and z alone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/log/Log.h"
#include "tests/platform/math/MathPrint.h"

using platform::Vec2;
using platform::Vec3;
using platform::Vec4;

TEST(Vector, SafeNormaliseNeverGivesNaN) {
    struct Case { Vec3 in, out; };
    // A length of 1e-6 counts as zero; dividing by it would blow rounding noise up into a full
    // unit direction.
    const Case cases[] = {
        {Vec3::zero(), Vec3::zero()},       {{1e-6f, 0.0f, 0.0f}, Vec3::zero()},
        {{3.0f, 0.0f, 4.0f}, {0.6f, 0.0f, 0.8f}}, {{0.0f, -2.0f, 0.0f}, Vec3::down()},
    };
    for (const Case& c : cases) {
        EXPECT_VEC_NEAR(c.in.normalized(), c.out, 1e-6f);
        Vec3 v = c.in;
        v.normalize();
        // The in-place form and the copying form have to agree for each input, zero included.
        EXPECT_EQ(v, c.in.normalized());
    }
    EXPECT_EQ(Vec2(1e-6f, 0.0f).normalized(), Vec2::zero());
    EXPECT_EQ(Vec4(0.0f, 1e-6f, 0.0f, 0.0f).normalized(), Vec4::zero());
    EXPECT_FLOAT_EQ(Vec2(0.0f, 5.0f).normalized().y, 1.0f);
}

TEST(Vector, CrossAndSignedAnglesAreLeftHanded) {
    // By components, x is 0 * 0 - 1 * 1 = -1, which is left. Swapping the arguments would give
    // right.
    EXPECT_EQ(Vec3::cross(Vec3::forward(), Vec3::up()), Vec3::left());
    EXPECT_FLOAT_EQ(Vec3::signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f);
    // The third argument decides the sign: around up, a turn to the right is positive and one to
    // the left negative.
    EXPECT_FLOAT_EQ(Vec3::signedAngle(Vec3::forward(), Vec3::left(), Vec3::up()), -90.0f);
    // In two dimensions the positive turn is counter-clockwise, from x towards y.
    EXPECT_FLOAT_EQ(Vec2::signedAngle(Vec2::right(), Vec2::up()), 90.0f);
    EXPECT_FLOAT_EQ(Vec3::angle(Vec3::forward(), Vec3::back()), 180.0f);
    EXPECT_EQ(Vec3::angle(Vec3::zero(), Vec3::forward()), 0.0f);
    EXPECT_EQ(Vec2::angle(Vec2::zero(), Vec2::up()), 0.0f);
}

TEST(Vector, MoveTowardsLandsExactly) {
    const Vec3 target{1.0f, 2.0f, 3.0f};
    Vec3 v = Vec3::zero();
    int steps = 0;
    // The cap ends the loop even if v circles the target without landing on it.
    while (v != target && steps < 100) {
        v = Vec3::moveTowards(v, target, 0.7f);
        ++steps;
    }
    EXPECT_EQ(v, target);
    // 3.74 / 0.7 is about 5.3, so five full steps and a shorter sixth one.
    EXPECT_EQ(steps, 6);  // |target| = 3.74
    EXPECT_EQ(Vec2::moveTowards(Vec2::zero(), Vec2::one(), 10.0f), Vec2::one());
}

TEST(Vector, LengthAndProjectionHelpers) {
    EXPECT_VEC_NEAR(Vec3::clampMagnitude({0.0f, 0.0f, 10.0f}, 2.0f), Vec3(0.0f, 0.0f, 2.0f), 1e-6f);
    EXPECT_EQ(Vec3::clampMagnitude({0.0f, 1.0f, 0.0f}, 2.0f), Vec3::up());
    // Projection divides by the squared length of the second vector, so a zero one needs its own
    // answer.
    EXPECT_EQ(Vec3::project({1.0f, 2.0f, 3.0f}, Vec3::zero()), Vec3::zero());
    // The length of the second vector cancels out: dot 10 over squared length 25, times 5, gives
    // 2.
    EXPECT_VEC_NEAR(Vec3::project({1.0f, 2.0f, 3.0f}, {0.0f, 5.0f, 0.0f}), Vec3(0.0f, 2.0f, 0.0f), 1e-6f);
    EXPECT_VEC_NEAR(Vec3::projectOnPlane({1.0f, 2.0f, 3.0f}, Vec3::up()), Vec3(1.0f, 0.0f, 3.0f), 1e-6f);
    EXPECT_EQ(Vec3::reflect({1.0f, -1.0f, 0.0f}, Vec3::up()), Vec3(1.0f, 1.0f, 0.0f));
    EXPECT_EQ(Vec3::lerp(Vec3::zero(), Vec3::one(), 2.0f), Vec3::one());
    EXPECT_EQ(Vec3::scale({1.0f, 2.0f, 3.0f}, {2.0f, 2.0f, -1.0f}), Vec3(2.0f, 4.0f, -3.0f));
}

TEST(Vector, SlerpTurnsDirectionAndBlendsLength) {
    // Length and direction blend separately: 1 and 3 give 2 while the direction turns 45 degrees.
    // A plain lerp would give (0.5, 0, 1.5), whose length is only 1.58.
    const Vec3 half = Vec3::slerp(Vec3::right(), {0.0f, 0.0f, 3.0f}, 0.5f);
    EXPECT_FLOAT_EQ(half.magnitude(), 2.0f);
    EXPECT_NEAR(Vec3::angle(half, Vec3::right()), 45.0f, 1e-3f);
    // Opposite ends: still a half turn through some perpendicular, at the blended length.
    const Vec3 across = Vec3::slerp(Vec3::forward(), Vec3::back(), 0.5f);
    EXPECT_NEAR(across.magnitude(), 1.0f, 1e-5f);
    EXPECT_NEAR(Vec3::dot(across, Vec3::forward()), 0.0f, 1e-5f);
    // A zero end degrades to lerp.
    EXPECT_EQ(Vec3::slerp(Vec3::zero(), {0.0f, 0.0f, 4.0f}, 0.25f), Vec3(0.0f, 0.0f, 1.0f));
    // t is clamped to 1, so 5 stops at the end.
    EXPECT_VEC_NEAR(Vec3::slerp(Vec3::right(), Vec3::forward(), 5.0f), Vec3::forward(), 1e-6f);
}

TEST(Vector, ConversionsAndIndexing) {
    const Vec3 v{1.0f, 2.0f, 3.0f};
    EXPECT_EQ(Vec2(v), Vec2(1.0f, 2.0f));
    EXPECT_EQ(Vec3(Vec2(1.0f, 2.0f)), Vec3(1.0f, 2.0f, 0.0f));
    EXPECT_EQ(Vec3(Vec4(1.0f, 2.0f, 3.0f, 4.0f)), v);
    EXPECT_EQ(v[2], 3.0f);

    platform::log::Capture capture;
    // An index past the last component logs an error and gives 1 here, the value of x.
    EXPECT_EQ(v[3], 1.0f);
    EXPECT_EQ(capture.count(platform::LogSeverity::Error, "outside 0..2"), 1);
}

TEST(Vector, GroundPlaneHelpersIgnoreHeight) {
    const Vec3 a{1.0f, 5.0f, 1.0f};
    const Vec3 b{4.0f, -2.0f, 5.0f};
    EXPECT_EQ(platform::flat(a), Vec3(1.0f, 0.0f, 1.0f));
    EXPECT_EQ(platform::toXZ(b), Vec2(4.0f, 5.0f));
    // The heights differ by 7 but are ignored: 3 along x and 4 along z give 5.
    EXPECT_FLOAT_EQ(platform::landDistance(a, b), 5.0f);
    EXPECT_VEC_NEAR(platform::flatDirection(a, b), Vec3(0.6f, 0.0f, 0.8f), 1e-6f);
    // These points differ only in height, so nothing is left to normalise and the direction is
    // zero.
    EXPECT_EQ(platform::flatDirection(a, {1.0f, 9.0f, 1.0f}), Vec3::zero());
}
