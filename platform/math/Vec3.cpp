/*
 * Implements the 3D vector operations that need roots, trigonometry, logging or the scalar
 * helpers. Most are short formulas over dot, cross and the squared length, with cutoffs that keep
 * tiny vectors from being divided by. slerp is the most involved: it splits both inputs into
 * length and direction, turns one and blends the other, and uses anyPerpendicular when the inputs
 * do not define a plane to turn in.
 */
#include "platform/math/Vec3.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"

namespace platform {
namespace {

// Any unit vector at right angles to the unit vector v.
Vec3 anyPerpendicular(Vec3 v) {
    // The helper must not be nearly parallel to v, or the cross product would shrink to zero; once
    // v leans this close to the Y axis, X is a good choice.
    const Vec3 helper = std::fabs(v.y) < 0.9f ? Vec3::up() : Vec3::right();
    return Vec3::cross(v, helper).normalized();
}

}  // namespace

float& Vec3::operator[](int i) {
    if (i == 1) return y;
    if (i == 2) return z;
    if (i != 0) log::error("Vec3: index " + std::to_string(i) + " is outside 0..2, reading x");
    return x;
}

float Vec3::operator[](int i) const { return const_cast<Vec3&>(*this)[i]; }

float Vec3::magnitude() const { return std::sqrt(sqrMagnitude()); }

Vec3 Vec3::normalized() const {
    const float mag = magnitude();
    return mag > 1e-5f ? *this / mag : zero();
}

float Vec3::distance(Vec3 a, Vec3 b) { return (a - b).magnitude(); }

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, mathf::clamp01(t)); }

Vec3 Vec3::moveTowards(Vec3 current, Vec3 target, float maxDelta) {
    const Vec3 delta = target - current;
    const float sqrDist = delta.sqrMagnitude();
    // A negative maxDelta skips the arrival test and steps away from target, unless the two
    // already coincide.
    if (sqrDist == 0.0f || (maxDelta >= 0.0f && sqrDist <= maxDelta * maxDelta)) return target;
    return current + delta / std::sqrt(sqrDist) * maxDelta;
}

float Vec3::angle(Vec3 from, Vec3 to) {
    const float denominator = std::sqrt(from.sqrMagnitude() * to.sqrMagnitude());
    if (denominator < 1e-15f) return 0.0f;
    // The clamp keeps a cosine rounded past 1 from turning into NaN.
    return std::acos(mathf::clamp(dot(from, to) / denominator, -1.0f, 1.0f)) * mathf::kRad2Deg;
}

float Vec3::signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    // From forward to right the cross product is up, so with axis up the result is +90. Parallel
    // or opposite vectors give a zero cross product, which counts as positive.
    return angle(from, to) * mathf::sign(dot(axis, cross(from, to)));
}

Vec3 Vec3::min(Vec3 a, Vec3 b) { return {std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)}; }
Vec3 Vec3::max(Vec3 a, Vec3 b) { return {std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)}; }

Vec3 Vec3::clampMagnitude(Vec3 v, float maxLength) {
    return v.sqrMagnitude() > maxLength * maxLength ? v.normalized() * maxLength : v;
}

Vec3 Vec3::project(Vec3 v, Vec3 onNormal) {
    const float sqrLength = onNormal.sqrMagnitude();
    if (sqrLength < 1e-12f) return zero();
    // Dividing by the squared length means onNormal need not be unit: (3, 4, 0) onto (2, 0, 0)
    // gives 6 / 4 = 1.5 times the normal, (3, 0, 0).
    return onNormal * (dot(v, onNormal) / sqrLength);
}

// A near zero normal projects to zero, so v comes back unchanged.
Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }

Vec3 Vec3::reflect(Vec3 direction, Vec3 normal) { return direction - 2.0f * dot(normal, direction) * normal; }

Vec3 Vec3::slerp(Vec3 a, Vec3 b, float t) {
    t = mathf::clamp01(t);
    const float lengthA = a.magnitude();
    const float lengthB = b.magnitude();
    // This has to come before the divisions below, since a near zero vector has no usable
    // direction.
    if (lengthA <= 1e-5f || lengthB <= 1e-5f) return lerp(a, b, t);

    const Vec3 unitA = a / lengthA;
    const Vec3 unitB = b / lengthB;
    const float cosTheta = mathf::clamp(dot(unitA, unitB), -1.0f, 1.0f);
    const float theta = std::acos(cosTheta);
    // The direction in a's plane that turns towards b; opposite ends have no such plane, so pick one.
    Vec3 towards = unitB - unitA * cosTheta;
    // Equal directions land in the fallback too, but theta is then about 0, so the chosen axis
    // adds almost nothing.
    towards = towards.sqrMagnitude() > 1e-12f ? towards.normalized() : anyPerpendicular(unitA);
    const Vec3 direction = unitA * std::cos(theta * t) + towards * std::sin(theta * t);
    // Halfway from (2, 0, 0) to (0, 4, 0) the direction is at 45 degrees and the length is 3,
    // about (2.12, 2.12, 0).
    return direction * mathf::lerpUnclamped(lengthA, lengthB, t);
}

bool approxEqual(Vec3 a, Vec3 b, float eps) { return (a - b).sqrMagnitude() <= eps * eps; }

}  // namespace platform
