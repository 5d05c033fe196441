/*
 * Pins the corner cases of the scalar helpers: reversed limits, halves, NaN, values too large for
 * int, and angles that cross 0 or 360. Exact comparison is used where a function must land on a
 * given value, EXPECT_FLOAT_EQ where rounding may enter.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/math/Scalar.h"

namespace mathf = platform::mathf;

TEST(Scalar, ClampTestsLowFirst) {
    struct Case { float v, lo, hi, expected; };
    const Case cases[] = {
        {-1.0f, 0.0f, 1.0f, 0.0f}, {0.5f, 0.0f, 1.0f, 0.5f}, {2.0f, 0.0f, 1.0f, 1.0f},
        // lo > hi: below lo gives lo, anything else gives hi.
        {2.0f, 3.0f, 1.0f, 3.0f}, {3.0f, 3.0f, 1.0f, 1.0f}, {5.0f, 3.0f, 1.0f, 1.0f},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mathf::clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in [" << c.lo << ", " << c.hi << "]";
        // One table serves both overloads because truncation keeps the expected values true: 0.5
        // becomes 0, which lies in 0..1 and stays 0.
        EXPECT_EQ(mathf::clamp(int(c.v), int(c.lo), int(c.hi)), int(c.expected));
    }
}

TEST(Scalar, FloatToIntConversions) {
    struct Case { float v; int round, floor, ceil; };
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // Halves round to the even neighbour, so 1.5 and 2.5 both give 2. NaN gives 0 and huge values
    // stop at the int limits, since casting either directly is undefined in C++.
    const Case cases[] = {
        {0.5f, 0, 0, 1},   {1.5f, 2, 1, 2},    {2.5f, 2, 2, 3},    {3.5f, 4, 3, 4},  {2.6f, 3, 2, 3},
        {-0.5f, 0, -1, 0}, {-1.5f, -2, -2, -1}, {-2.5f, -2, -3, -2}, {-2.4f, -2, -3, -2},
        {std::nanf(""), 0, 0, 0}, {1e20f, kMax, kMax, kMax}, {-1e20f, kMin, kMin, kMin},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(mathf::roundToInt(c.v), c.round) << c.v;
        EXPECT_EQ(mathf::floorToInt(c.v), c.floor) << c.v;
        EXPECT_EQ(mathf::ceilToInt(c.v), c.ceil) << c.v;
    }
}

TEST(Scalar, SignOfZeroIsPlusOne) {
    EXPECT_EQ(mathf::sign(0.0f), 1.0f);
    // Negative zero compares equal to zero; a test of the sign bit would give -1 here.
    EXPECT_EQ(mathf::sign(-0.0f), 1.0f);
    EXPECT_EQ(mathf::sign(-0.1f), -1.0f);
}

TEST(Scalar, MoveTowardsLandsExactlyAndStays) {
    float v = 0.0f;
    // The steps reach about 0.3, 0.6 and 0.9. The fourth has less than 0.3 left, so it returns the
    // target instead of 1.2.
    for (int i = 0; i < 4; ++i) v = mathf::moveTowards(v, 1.0f, 0.3f);
    EXPECT_EQ(v, 1.0f);
    EXPECT_EQ(mathf::moveTowards(v, 1.0f, 0.3f), 1.0f);
    EXPECT_FLOAT_EQ(mathf::moveTowards(1.0f, -1.0f, 0.5f), 0.5f);
}

TEST(Scalar, AnglesWrapTheShortWay) {
    struct Case { float a, b, delta; };
    const Case cases[] = {{350.0f, 10.0f, 20.0f}, {10.0f, 350.0f, -20.0f}, {0.0f, 180.0f, 180.0f}, {0.0f, 540.0f, 180.0f},
                          {-90.0f, 90.0f, 180.0f}, {45.0f, 45.0f, 0.0f}};
    // Differences are wrapped to at most half a turn: 350 - 10 = 340 becomes -20, and exactly half
    // a turn comes out as +180.
    for (const Case& c : cases) EXPECT_FLOAT_EQ(mathf::deltaAngle(c.a, c.b), c.delta) << c.a << " -> " << c.b;
    // The short way from 350 to 10 is +20, so halfway is 360; the result is not wrapped back to 0.
    EXPECT_FLOAT_EQ(mathf::lerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_FLOAT_EQ(mathf::moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step covers the 20 degrees left, so the target comes back as it was given, 10 and not
    // 370.
    EXPECT_EQ(mathf::moveTowardsAngle(350.0f, 10.0f, 50.0f), 10.0f);
}

TEST(Scalar, InterpolationHelpers) {
    EXPECT_EQ(mathf::lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(mathf::lerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    EXPECT_EQ(mathf::inverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    // Equal ends leave no span to divide by, and the result is 0.
    EXPECT_EQ(mathf::inverseLerp(2.0f, 2.0f, 3.0f), 0.0f);
    EXPECT_EQ(mathf::smoothStep(0.0f, 10.0f, 0.5f), 5.0f);
    // The remainder takes the sign of the length, unlike fmod, which would give -1.
    EXPECT_FLOAT_EQ(mathf::repeat(-1.0f, 360.0f), 359.0f);
    EXPECT_EQ(mathf::repeat(5.0f, 0.0f), 0.0f);
    // The value climbs to 2 and turns back, so 3 gives 2 - 1 = 1.
    EXPECT_FLOAT_EQ(mathf::pingPong(3.0f, 2.0f), 1.0f);
    EXPECT_TRUE(mathf::approximately(1.0f, 1.0f + 1e-7f));
    EXPECT_FALSE(mathf::approximately(1.0f, 1.001f));
    EXPECT_TRUE(mathf::approximately(0.0f, 0.0f));
}
