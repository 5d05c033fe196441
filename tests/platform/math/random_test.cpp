/*
 * Checks the static Random, whose one shared state each draw advances, and Rng, whose objects
 * carry their own. Tests that draw from Random seed it or set its state first, so the outcome
 * doesn't depend on which test ran before. Replay is checked by comparing whole sequences, ranges
 * by hand-built end cases and long sweeps.
 */
#include <gtest/gtest.h>

#include <array>
#include <limits>
#include <set>

#include "platform/log/Log.h"
#include "tests/platform/math/MathPrint.h"

using platform::Random;
using platform::RandomState;
using platform::Rng;
using platform::Vec3;

namespace {

std::array<float, 8> drawValues() {
    std::array<float, 8> out{};
    for (float& v : out) v = Random::value();
    return out;
}

}  // namespace

TEST(Random, XorshiftMatchesTheReferenceStream) {
    // Marsaglia's published xorshift128 starting words and first outputs.
    RandomState s{123456789u, 362436069u, 521288629u, 88675123u};
    EXPECT_EQ(s.next(), 3701687786u);
    EXPECT_EQ(s.next(), 458299110u);
}

TEST(Random, SeedAndStateReplay) {
    Random::seed(42);
    const auto first = drawValues();
    Random::seed(42);
    EXPECT_EQ(drawValues(), first);

    // Saved after eight draws, so restoring it resumes in mid-stream instead of going back to the
    // seed.
    const RandomState saved = Random::state();
    const auto next = drawValues();
    EXPECT_NE(next, first);
    Random::setState(saved);
    EXPECT_EQ(drawValues(), next);

    EXPECT_NE(RandomState::fromSeed(1), RandomState::fromSeed(2));
}

TEST(Random, AllZeroStateIsRefused) {
    platform::log::Capture capture;
    // Xorshift turns all zeros into all zeros and would repeat 0 for ever, so the state of seed 0
    // is used in its place.
    Random::setState(RandomState{});
    EXPECT_EQ(Random::state(), RandomState::fromSeed(0));
    EXPECT_EQ(capture.count(platform::LogSeverity::Warning, "all-zero"), 1);
}

TEST(Random, UnitValueIncludesBothEnds) {
    // Hand-built states whose next output has all-zero and all-one low 23 bits.
    Random::setState({0u, 1u, 1u, 0u});
    EXPECT_EQ(Random::value(), 0.0f);
    // With a first word of 0 the next output is w ^ (w >> 19), w being the last word. 0x7FFFF0 >>
    // 19 is 0xF, which fills the low four bits and gives 0x7FFFFF, the largest 23-bit value.
    Random::setState({0u, 1u, 1u, 0x7FFFF0u});
    EXPECT_EQ(Random::value(), 1.0f);
    // The draw above moved the state on, so it is set again to get the same top value.
    Random::setState({0u, 1u, 1u, 0x7FFFF0u});
    EXPECT_EQ(Random::range(2.0f, 5.0f), 5.0f);

    Random::seed(7);
    for (int i = 0; i < 10000; ++i) {
        const float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        // The bounds may come in either order; the result still lies between them.
        const float r = Random::range(3.0f, -2.0f);
        ASSERT_GE(r, -2.0f);
        ASSERT_LE(r, 3.0f);
    }
}

TEST(Random, IntegerRangeExcludesItsMaximum) {
    Random::seed(3);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random::range(-1, 0), -1);
        seen.insert(Random::range(0, 3));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
    // Equal bounds leave nothing to choose from, so the bound itself comes back.
    EXPECT_EQ(Random::range(5, 5), 5);
    EXPECT_EQ(Random::range(7, 3), 7);
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    // The span kMax - kMin is 2^32 - 1, which overflows a signed int, so this catches a range
    // computed in plain int.
    for (int i = 0; i < 100; ++i) ASSERT_LT(Random::range(kMin, kMax), kMax);
}

TEST(Random, ShapesStayOnOrInside) {
    Random::seed(11);
    for (int i = 0; i < 1000; ++i) {
        ASSERT_LE(Random::insideUnitSphere().sqrMagnitude(), 1.0f);
        ASSERT_LE(Random::insideUnitCircle().sqrMagnitude(), 1.0f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        ASSERT_NEAR(Random::onUnitCircle().magnitude(), 1.0f, 1e-5f);
        const platform::Quat q = Random::rotation();
        ASSERT_NEAR(platform::Quat::dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(Rng, SeededStreamsRepeatAndStayInRange) {
    Rng a(99);
    Rng b(99);
    for (int i = 0; i < 1000; ++i) {
        // Both generators must be drawn in the same order and equally often; one extra draw from
        // either would shift its stream.
        const int n = a.next(10);
        ASSERT_EQ(n, b.next(10));
        ASSERT_GE(n, 0);
        ASSERT_LT(n, 10);
        const double d = a.nextDouble();
        ASSERT_EQ(d, b.nextDouble());
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(a.next(0), 0);
    EXPECT_EQ(a.next(1), 0);

    platform::log::Capture capture;
    EXPECT_EQ(a.next(-3), 0);
    EXPECT_EQ(capture.count(platform::LogSeverity::Warning, "negative"), 1);
}
