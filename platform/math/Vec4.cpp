/*
 * Implements the 4D vector operations that need roots, logging or the scalar helpers. w is treated
 * as a plain fourth component throughout, so it counts in lengths, distances and projections, and
 * no perspective divide takes place. Near zero vectors are caught before each division by a
 * length.
 */
#include "platform/math/Vec4.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"

namespace platform {

float& Vec4::operator[](int i) {
    if (i == 1) return y;
    if (i == 2) return z;
    if (i == 3) return w;
    if (i != 0) log::error("Vec4: index " + std::to_string(i) + " is outside 0..3, reading x");
    return x;
}

float Vec4::operator[](int i) const { return const_cast<Vec4&>(*this)[i]; }

float Vec4::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vec4 Vec4::normalized() const {
    const float mag = magnitude();
    // This scales w along with the rest, so normalising a homogeneous point does not bring w to 1.
    return mag > 1e-5f ? *this / mag : zero();
}

float Vec4::distance(Vec4 a, Vec4 b) { return (a - b).magnitude(); }

Vec4 Vec4::lerp(Vec4 a, Vec4 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

Vec4 Vec4::moveTowards(Vec4 current, Vec4 target, float maxDelta) {
    const Vec4 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // The sign test is needed because squaring hides a negative maxDelta, which moves away from
    // target.
    if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDelta;
}

Vec4 Vec4::min(Vec4 a, Vec4 b) {
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z), std::min(a.w, b.w)};
}

Vec4 Vec4::max(Vec4 a, Vec4 b) {
    return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::max(a.w, b.w)};
}

Vec4 Vec4::project(Vec4 v, Vec4 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    // The cutoff is on the squared length, so it corresponds to a length of 1e-6.
    if (sqrLength < 1e-12f) return zero();
    return onNormal * (dot(v, onNormal) / sqrLength);
}

// Squaring both sides avoids the root but makes a negative eps act like its absolute value.
bool approxEqual(Vec4 a, Vec4 b, float eps) { return (a - b).sqrMagnitude() <= eps * eps; }

}  // namespace platform
