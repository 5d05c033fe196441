/*
 * Maps a tween's progress to its eased value and translates ease and loop names to and from their
 * enumerators. easeValue clamps t once and hands it to small formula helpers, which therefore
 * count on t being in [0, 1]. The name tables are indexed by enumerator value, so both directions
 * of the lookup depend on their order matching the enums in Ease.h. Nothing here keeps state
 * between calls.
 */
#include "platform/tween/Ease.h"

#include <array>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"

namespace platform {

namespace {

constexpr float kPi = mathf::kPi;
constexpr float kBack = 1.70158f;             // the classic 10% overshoot
constexpr float kBackInOut = kBack * 1.525f;  // the same overshoot spread over both halves
// Turns a sine argument into radians: with 10t as the argument one swing lasts 3 units, which is
// 0.3 of the tween. The in-out version uses 20t and 4.5 units, so 0.225 of it.
constexpr float kElastic = 2.0f * kPi / 3.0f;
constexpr float kElasticInOut = 2.0f * kPi / 4.5f;

// The names must stand in the enumerators' order: easeFromName casts the index found here straight
// to Ease.
constexpr std::array<std::string_view, 31> kEaseNames = {
    "Linear",    "InSine",     "OutSine",     "InOutSine",    "InQuad",    "OutQuad",    "InOutQuad",
    "InCubic",   "OutCubic",   "InOutCubic",  "InQuart",      "OutQuart",  "InOutQuart", "InQuint",
    "OutQuint",  "InOutQuint", "InExpo",      "OutExpo",      "InOutExpo", "InCirc",     "OutCirc",
    "InOutCirc", "InElastic",  "OutElastic",  "InOutElastic", "InBack",    "OutBack",    "InOutBack",
    "InBounce",  "OutBounce",  "InOutBounce",
};
// Compares only the count with the last enumerator, so two swapped names would pass. An ease added
// after InOutBounce has to be named here instead.
static_assert(kEaseNames.size() == static_cast<std::size_t>(Ease::InOutBounce) + 1);

constexpr std::array<std::string_view, 3> kLoopTypeNames = {"Restart", "Yoyo", "Incremental"};

float power(float t, int n) {
    float r = 1.0f;
    for (int i = 0; i < n; ++i) r *= t;
    return r;
}

// The polynomial families differ only in their power.
float inPower(float t, int n) {
    return power(t, n);
}
float outPower(float t, int n) {
    return 1.0f - power(1.0f - t, n);
}
// The factor 2^(n-1) makes the halves meet in the middle: with n = 3 the first gives 4 x 0.125 =
// 0.5 at t = 0.5, and the second gives 1 - 1/2.
float inOutPower(float t, int n) {
    return t < 0.5f ? power(2.0f, n - 1) * power(t, n) : 1.0f - power(-2.0f * t + 2.0f, n) / 2.0f;
}

// Four parabolas of the same steepness, each lifted so that it reaches 1 where the next begins.
// The first gets there at t = 1/2.75, about 0.364, since 7.5625 / 2.75^2 = 1; the second dips to
// 0.75 in its middle, the later ones to 0.9375 and 0.984375.
float outBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

float elastic(Ease ease, float t) {
    // The formulas miss the ends by a little: InElastic would start near -0.0005. Pinning them
    // lets a tween start and land exactly on its values.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    switch (ease) {
        case Ease::InElastic:
            return -std::exp2(10.0f * t - 10.0f) * std::sin((10.0f * t - 10.75f) * kElastic);
        case Ease::OutElastic:
            return std::exp2(-10.0f * t) * std::sin((10.0f * t - 0.75f) * kElastic) + 1.0f;
        default:
            return t < 0.5f
                       ? -(std::exp2(20.0f * t - 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut)) /
                             2.0f
                       : std::exp2(-20.0f * t + 10.0f) * std::sin((20.0f * t - 11.125f) * kElasticInOut) /
                                 2.0f +
                             1.0f;
    }
}

float expo(Ease ease, float t) {
    // InExpo at 0 would give 2^-10, about 0.001, and OutExpo would stop as far short of 1.
    if (t <= 0.0f || t >= 1.0f) return t <= 0.0f ? 0.0f : 1.0f;
    switch (ease) {
        case Ease::InExpo:
            return std::exp2(10.0f * t - 10.0f);
        case Ease::OutExpo:
            return 1.0f - std::exp2(-10.0f * t);
        default:
            return t < 0.5f ? std::exp2(20.0f * t - 10.0f) / 2.0f
                            : (2.0f - std::exp2(-20.0f * t + 10.0f)) / 2.0f;
    }
}

template <std::size_t N, class E>
std::optional<E> byName(const std::array<std::string_view, N>& names, std::string_view name,
                        const char* what) {
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name) return static_cast<E>(i);
    }
    log::warning(std::string("Unknown ") + what + " '" + std::string(name) + "'");
    return std::nullopt;
}

}  // namespace

float easeValue(Ease ease, float t) {
    t = mathf::clamp01(t);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InSine:
            return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine:
            return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine:
            return -(std::cos(kPi * t) - 1.0f) / 2.0f;
        case Ease::InQuad:
            return inPower(t, 2);
        case Ease::OutQuad:
            return outPower(t, 2);
        case Ease::InOutQuad:
            return inOutPower(t, 2);
        case Ease::InCubic:
            return inPower(t, 3);
        case Ease::OutCubic:
            return outPower(t, 3);
        case Ease::InOutCubic:
            return inOutPower(t, 3);
        case Ease::InQuart:
            return inPower(t, 4);
        case Ease::OutQuart:
            return outPower(t, 4);
        case Ease::InOutQuart:
            return inOutPower(t, 4);
        case Ease::InQuint:
            return inPower(t, 5);
        case Ease::OutQuint:
            return outPower(t, 5);
        case Ease::InOutQuint:
            return inOutPower(t, 5);
        case Ease::InExpo:
        case Ease::OutExpo:
        case Ease::InOutExpo:
            return expo(ease, t);
        case Ease::InCirc:
            return 1.0f - std::sqrt(1.0f - t * t);
        case Ease::OutCirc:
            return std::sqrt(1.0f - (t - 1.0f) * (t - 1.0f));
        case Ease::InOutCirc:
            return t < 0.5f ? (1.0f - std::sqrt(1.0f - 4.0f * t * t)) / 2.0f
                            : (std::sqrt(1.0f - power(-2.0f * t + 2.0f, 2)) + 1.0f) / 2.0f;
        case Ease::InElastic:
        case Ease::OutElastic:
        case Ease::InOutElastic:
            return elastic(ease, t);
        case Ease::InBack:
            // Dips below 0 before rising: at t = 0.5 it is about 0.338 - 0.425 = -0.088.
            return (kBack + 1.0f) * t * t * t - kBack * t * t;
        case Ease::OutBack:
            return 1.0f + (kBack + 1.0f) * power(t - 1.0f, 3) + kBack * power(t - 1.0f, 2);
        case Ease::InOutBack:
            return t < 0.5f
                       ? power(2.0f * t, 2) * ((kBackInOut + 1.0f) * 2.0f * t - kBackInOut) / 2.0f
                       : (power(2.0f * t - 2.0f, 2) * ((kBackInOut + 1.0f) * (t * 2.0f - 2.0f) + kBackInOut) +
                          2.0f) /
                             2.0f;
        case Ease::InBounce:
            // The OutBounce curve turned round in both time and value, so the small bounces come
            // first.
            return 1.0f - outBounce(1.0f - t);
        case Ease::OutBounce:
            return outBounce(t);
        case Ease::InOutBounce:
            return t < 0.5f ? (1.0f - outBounce(1.0f - 2.0f * t)) / 2.0f
                            : (1.0f + outBounce(2.0f * t - 1.0f)) / 2.0f;
    }
    // Reached only by a value that is no enumerator, which then acts as Linear.
    return t;
}

std::string_view easeName(Ease ease) {
    return kEaseNames[static_cast<std::size_t>(ease)];
}

std::optional<Ease> easeFromName(std::string_view name) {
    // The enum type appears only in byName's return type and cannot be deduced, so the template
    // arguments are spelled out.
    return byName<31, Ease>(kEaseNames, name, "ease");
}

std::string_view loopTypeName(LoopType type) {
    return kLoopTypeNames[static_cast<std::size_t>(type)];
}

std::optional<LoopType> loopTypeFromName(std::string_view name) {
    return byName<3, LoopType>(kLoopTypeNames, name, "loop type");
}

}  // namespace platform
