/*
 * Wraps, steps, blends and rounds single floats, keeping no state. The angle functions rest on
 * repeat: deltaAngle wraps a difference with it, and moveTowardsAngle and lerpAngle apply that
 * signed turn. Integer conversions round first, then share one saturating cast.
 */
#include "platform/math/Scalar.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace platform::mathf {
namespace {

// Hardware conversion of NaN or out-of-range floats is undefined in C++; saturate instead.
int toIntSaturated(float v) {
    // NaN fails both comparisons below, so it has to be caught before the cast.
    if (std::isnan(v)) return 0;
    // The largest int has no exact float, so this tests 2^31 itself; -2^31 is exact and valid,
    // hence the strict test below.
    if (v >= 2147483648.0f) return std::numeric_limits<int>::max();
    if (v < -2147483648.0f) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

}  // namespace

float inverseLerp(float a, float b, float v) { return a != b ? clamp01((v - a) / (b - a)) : 0.0f; }

float repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    t = repeat(t, length * 2.0f);
    // With length 3, t = 4 gives 3 - |4 - 3| = 2.
    return length - std::fabs(t - length);
}

float deltaAngle(float current, float target) {
    // From 10 to 350 the wrap gives 340, which becomes -20.
    float delta = repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = deltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // The result is not wrapped: 350 towards 10 by 15 gives 365.
    return moveTowards(current, current + delta, maxDelta);
}

float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool approximately(float a, float b) {
    // The absolute floor lets two zeros pass the strict comparison.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), kEpsilon * 8.0f);
}

// nearbyint honours the rounding mode, which the engine never changes from round-half-to-even.
int roundToInt(float v) { return toIntSaturated(std::nearbyint(v)); }
int floorToInt(float v) { return toIntSaturated(std::floor(v)); }
int ceilToInt(float v) { return toIntSaturated(std::ceil(v)); }

}  // namespace platform::mathf
