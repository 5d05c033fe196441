/*
 * Checks the easing functions and the lookup between enum values and their names. Loops over the
 * whole Ease enum test what must hold for each curve, such as the fixed end points, and a table of
 * sample values tells the curves apart. The name lookups must round trip; an unknown name gives an
 * empty result and a warning.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

// This relies on InOutBounce being the last value and on the values running from 0 without gaps.
// An ease added after it would be skipped by the loops below.
constexpr int kEaseCount = static_cast<int>(Ease::InOutBounce) + 1;

TEST(Ease, EveryCurveRunsFromZeroToOne) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_NEAR(easeValue(ease, 0.0f), 0.0f, 1e-6f) << easeName(ease);
        EXPECT_NEAR(easeValue(ease, 1.0f), 1.0f, 1e-6f) << easeName(ease);
        // Out of range progress is clamped, never NaN (the circular curves take square roots).
        EXPECT_NEAR(easeValue(ease, 1.5f), 1.0f, 1e-6f) << easeName(ease);
        EXPECT_NEAR(easeValue(ease, -0.5f), 0.0f, 1e-6f) << easeName(ease);
    }
}

TEST(Ease, CurvesAtKnownPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Most InOut rows can be checked against their In curve, played at double speed and half
    // height: InOutQuad at 0.25 is half of InQuad at 0.5, 0.25 / 2 = 0.125. InOutBack and
    // InOutElastic do not follow this. Back and elastic curves may leave the range 0 to 1 on the
    // way, so results must not be clamped.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},          {Ease::InSine, 0.5f, 0.2928932f},
        {Ease::OutSine, 0.5f, 0.7071068f},     {Ease::InOutSine, 0.25f, 0.1464466f},
        {Ease::InQuad, 0.5f, 0.25f},           {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},      {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},         {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},    {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},       {Ease::InOutQuart, 0.25f, 0.03125f},
        {Ease::InQuint, 0.5f, 0.03125f},       {Ease::OutQuint, 0.5f, 0.96875f},
        {Ease::InOutQuint, 0.75f, 0.984375f},  {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutExpo, 0.5f, 0.96875f},       {Ease::InOutExpo, 0.25f, 0.015625f},
        {Ease::InCirc, 0.5f, 0.1339746f},      {Ease::OutCirc, 0.5f, 0.8660254f},
        {Ease::InOutCirc, 0.25f, 0.0669873f},  {Ease::InElastic, 0.5f, -0.015625f},
        {Ease::OutElastic, 0.5f, 1.015625f},   {Ease::InOutElastic, 0.25f, 0.0119694f},
        {Ease::InBack, 0.5f, -0.0876975f},     {Ease::OutBack, 0.5f, 1.0876975f},
        {Ease::InOutBack, 0.25f, -0.0996818f}, {Ease::InOutBack, 0.5f, 0.5f},
        {Ease::InBounce, 0.5f, 0.234375f},     {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},    {Ease::InOutBounce, 0.25f, 0.1171875f},
    };
    for (const Case& c : cases) {
        // The table holds values rounded to about seven decimals, hence a wider tolerance than at
        // the end points.
        EXPECT_NEAR(easeValue(c.ease, c.t), c.expected, 1e-5f) << easeName(c.ease) << " at " << c.t;
    }
}

TEST(Ease, NamesRoundTripAndUnknownNamesAreLogged) {
    for (int i = 0; i < kEaseCount; ++i) {
        const auto ease = static_cast<Ease>(i);
        EXPECT_EQ(easeFromName(easeName(ease)), ease);
    }
    EXPECT_EQ(easeName(Ease::InOutSine), "InOutSine");
    for (auto type : {LoopType::Restart, LoopType::Yoyo, LoopType::Incremental}) {
        EXPECT_EQ(loopTypeFromName(loopTypeName(type)), type);
    }

    // The capture has to exist before the failing lookups, since they log while they run.
    log::Capture capture;
    // Matching is case-sensitive: "OutQuad" is known, "outquad" is not.
    EXPECT_EQ(easeFromName("outquad"), std::nullopt);
    EXPECT_EQ(loopTypeFromName("PingPong"), std::nullopt);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "Unknown ease 'outquad'"), 1);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "Unknown loop type 'PingPong'"), 1);
}

}  // namespace
}  // namespace platform
