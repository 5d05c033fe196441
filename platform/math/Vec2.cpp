/*
 * Implements the 2D vector operations that need a square root, trigonometry, logging or the scalar
 * helpers. Everything is a pure function of its arguments except the mutable index operator, which
 * hands out a reference into the vector. Lengths are compared squared where possible, so the root
 * is taken only when needed.
 */
#include "platform/math/Vec2.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"

namespace platform {

float& Vec2::operator[](int i) {
    if (i == 1) return y;
    if (i != 0) log::error("Vec2: index " + std::to_string(i) + " is outside 0..1, reading x");
    return x;
}

// Casting const away is harmless here because the shared lookup only selects a component and this
// overload returns it by value.
float Vec2::operator[](int i) const { return const_cast<Vec2&>(*this)[i]; }

float Vec2::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vec2 Vec2::normalized() const {
    const float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

float Vec2::distance(Vec2 a, Vec2 b) { return (a - b).magnitude(); }

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

Vec2 Vec2::moveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // Squaring loses the sign of maxDelta, so it is tested separately; a negative step moves away
    // from target. The zero test also keeps the division below from being 0 / 0.
    if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDelta;
}

float Vec2::angle(Vec2 from, Vec2 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // Rounding can push the cosine just past 1, where acos would give NaN.
    return std::acos(mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * mathf::kRad2Deg;
}

float Vec2::signedAngle(Vec2 from, Vec2 to) {
    // Opposite vectors have a zero cross product, which counts as positive and gives +180.
    return angle(from, to) * mathf::sign(from.x * to.y - from.y * to.x);
}

Vec2 Vec2::min(Vec2 a, Vec2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vec2 Vec2::max(Vec2 a, Vec2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

Vec2 Vec2::clampMagnitude(Vec2 v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

// Expects a unit normal: (1, -1) against (0, 1) gives (1, 1).
Vec2 Vec2::reflect(Vec2 direction, Vec2 normal) { return direction - 2.0f * dot(normal, direction) * normal; }

bool approxEqual(Vec2 a, Vec2 b, float eps) { return (a - b).sqrMagnitude() <= eps * eps; }

}  // namespace platform
