/*
 * Builds, blends and takes apart rotations held as quaternions. The formulas expect unit length,
 * so results that could drift from it pass through normalize, which falls back to the identity
 * when there is no usable length. Since q and -q are the same rotation, angle and the blends look
 * at the sign of the dot product to take the shorter way. lookRotation goes through fromBasis or
 * fromToRotation, and rotateTowards combines angle with slerpUnclamped.
 */
#include "platform/math/Quat.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/math/Scalar.h"

namespace platform {
namespace {

// The rotation whose matrix has the orthonormal columns r, u, f (images of +X, +Y, +Z).
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Each branch takes the square root for a component known to be large, s being four times it,
    // and divides by s to get the others, so the divisor stays well away from zero. Half a turn
    // about X has trace -1 and r.x 1: s is 4 and q is (1, 0, 0, 0).
    const float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0.0f) {
        const float s = std::sqrt(trace + 1.0f) * 2.0f;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        const float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2.0f;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        const float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2.0f;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        const float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2.0f;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return Quat::normalize(q);
}

// Wraps degrees into [0, 360); the second test catches -tiny + 360 rounding up to 360.
double wrapDegrees(double deg) {
    deg = std::fmod(deg, 360.0);
    // fmod keeps the sign of its input, so -90 is still -90 here and becomes 270.
    if (deg < 0.0) deg += 360.0;
    if (deg >= 360.0) deg -= 360.0;
    return deg;
}

}  // namespace

Quat Quat::euler(float xDeg, float yDeg, float zDeg) {
    // The rightmost turn acts first: about Z, then X, then Y. eulerAngles relies on this order to
    // recover the angles.
    return angleAxis(yDeg, Vec3::up()) * angleAxis(xDeg, Vec3::right()) * angleAxis(zDeg, Vec3::forward());
}

Quat Quat::euler(Vec3 degrees) { return euler(degrees.x, degrees.y, degrees.z); }

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    const float sqrLength = axis.sqrMagnitude();
    // This is a squared length, so axes shorter than 1e-6 count as having no direction.
    if (sqrLength < 1e-12f) return identity();
    const Vec3 unit = axis / std::sqrt(sqrLength);
    const float half = degrees * mathf::kDeg2Rad * 0.5f;
    const float s = std::sin(half);
    return {unit.x * s, unit.y * s, unit.z * s, std::cos(half)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    const Vec3 f = forward.normalized();
    if (f == Vec3::zero()) {
        log::warning("Quat::lookRotation: the forward vector is zero, using the identity");
        return identity();
    }
    const Vec3 r = Vec3::cross(up, f);
    // Up is parallel to forward, or zero, and fixes no right-hand side; take the shortest turn
    // from +Z instead.
    if (r.sqrMagnitude() < 1e-12f) return fromToRotation(Vec3::forward(), f);
    const Vec3 right = r.normalized();
    // Up is rebuilt from the other two, so the caller's up need not be at right angles to forward.
    return fromBasis(right, Vec3::cross(f, right), f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    const Vec3 a = from.normalized();
    const Vec3 b = to.normalized();
    if (a == Vec3::zero() || b == Vec3::zero()) return identity();
    const float d = Vec3::dot(a, b);
    if (d >= 1.0f - 1e-6f) return identity();
    if (d <= -1.0f + 1e-6f) {
        // Opposite directions: half a turn about any axis at right angles to them.
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        // The vector a lies along X, where the first cross product vanishes; crossing with Y
        // cannot vanish as well.
        if (axis.sqrMagnitude() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180.0f, axis);
    }
    const Vec3 c = Vec3::cross(a, b);
    // The cross product has length sin(angle) and w is 1 + cos(angle), whose ratio is the tangent
    // of the half angle, so normalising is all that is left. At 90 degrees both are 1 and become
    // 0.7071.
    return normalize({c.x, c.y, c.z, 1.0f + d});
}

float Quat::angle(Quat a, Quat b) {
    const float d = std::fabs(dot(a, b));
    // Rotations within about 0.16 degrees of each other count as equal, which also lets
    // rotateTowards finish exactly on its target.
    if (d > 1.0f - 1e-6f) return 0.0f;
    return 2.0f * std::acos(std::min(d, 1.0f)) * mathf::kRad2Deg;
}

Quat Quat::slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, mathf::clamp01(t)); }

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    float d = dot(a, b);
    if (d < 0.0f) {
        // Negating b keeps its rotation but makes the blend take the shorter arc.
        b = {-b.x, -b.y, -b.z, -b.w};
        d = -d;
    }
    float wa = 1.0f - t;
    float wb = t;
    // Nearly equal rotations: sin(theta) is too small to divide by, and the chord is the arc anyway.
    if (d < 0.9995f) {
        const float theta = std::acos(d);
        const float sinTheta = std::sin(theta);
        wa = std::sin((1.0f - t) * theta) / sinTheta;
        wb = std::sin(t * theta) / sinTheta;
    }
    return normalize({a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb});
}

Quat Quat::lerp(Quat a, Quat b, float t) {
    t = mathf::clamp01(t);
    // Same shorter-way rule as slerpUnclamped, with the sign put on the weight instead of on b.
    const float sb = dot(a, b) < 0.0f ? -t : t;
    const float sa = 1.0f - t;
    return normalize({a.x * sa + b.x * sb, a.y * sa + b.y * sb, a.z * sa + b.z * sb, a.w * sa + b.w * sb});
}

Quat Quat::rotateTowards(Quat from, Quat to, float maxDegrees) {
    const float total = angle(from, to);
    if (total == 0.0f) return to;
    // With 90 degrees to go and a step of 30, t is 1/3. The cap stops it overshooting; a negative
    // step turns away from the target.
    return slerpUnclamped(from, to, std::min(1.0f, maxDegrees / total));
}

Quat Quat::normalize(Quat q) {
    const float length = std::sqrt(dot(q, q));
    // Written as a negated test so that a NaN length also gives the identity.
    if (!(length > 1e-6f)) return identity();
    return {q.x / length, q.y / length, q.z / length, q.w / length};
}

Vec3 Quat::eulerAngles() const {
    const Quat q = normalize(*this);
    // Work in double: asin near +-1 loses most of a float's digits.
    const double x = q.x, y = q.y, z = q.z, w = q.w;
    const double m01 = 2.0 * (x * y - w * z);
    const double m00 = 1.0 - 2.0 * (y * y + z * z);
    const double m02 = 2.0 * (x * z + w * y);
    const double m10 = 2.0 * (x * y + w * z);
    const double m11 = 1.0 - 2.0 * (x * x + z * z);
    const double m12 = 2.0 * (y * z - w * x);
    const double m22 = 1.0 - 2.0 * (x * x + y * y);

    // Rounding can push the value just past 1, where asin would return NaN.
    const double sinPitch = std::clamp(-m12, -1.0, 1.0);
    double pitch, yaw, roll;
    if (std::fabs(sinPitch) < 0.999999) {
        pitch = std::asin(sinPitch);
        yaw = std::atan2(m02, m22);
        roll = std::atan2(m10, m11);
    } else {
        // Looking straight up or down: yaw and roll share one axis, so all the turn goes to yaw.
        pitch = std::copysign(mathf::kPi * 0.5, sinPitch);
        // Looking straight down, the matrix holds only yaw minus roll: yaw 30 and roll 10 come
        // back as yaw 20, roll 0. Looking straight up it holds their sum, and they come back as
        // yaw 40.
        yaw = std::atan2(sinPitch > 0.0 ? m01 : -m01, m00);
        roll = 0.0;
    }
    constexpr double kToDeg = 180.0 / 3.14159265358979323846;
    return {static_cast<float>(wrapDegrees(pitch * kToDeg)), static_cast<float>(wrapDegrees(yaw * kToDeg)),
            static_cast<float>(wrapDegrees(roll * kToDeg))};
}

void Quat::toAngleAxis(float& degrees, Vec3& axis) const {
    const Quat q = normalize(*this);
    const float w = mathf::clamp(q.w, -1.0f, 1.0f);
    degrees = 2.0f * std::acos(w) * mathf::kRad2Deg;
    const float s = std::sqrt(1.0f - w * w);
    // s is the sine of the half angle. Near zero there is no turn to take an axis from, so +X
    // stands in.
    axis = s > 1e-6f ? Vec3{q.x / s, q.y / s, q.z / s} : Vec3::right();
}

Quat operator*(Quat a, Quat b) {
    // The product applies b first, then a; swapping the operands generally gives another rotation.
    return {a.w * b.x + a.x * b.w + a.y * b.z - a.z * b.y, a.w * b.y + a.y * b.w + a.z * b.x - a.x * b.z,
            a.w * b.z + a.z * b.w + a.x * b.y - a.y * b.x, a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z};
}

Vec3 operator*(Quat q, Vec3 v) {
    // Rotates without building a matrix, for unit q only. For a quarter turn about Y and v = (0,
    // 0, 1), t is (1.414, 0, 0), and the three terms add up to (1, 0, 0).
    const Vec3 u{q.x, q.y, q.z};
    const Vec3 t = 2.0f * Vec3::cross(u, v);
    return v + q.w * t + Vec3::cross(u, t);
}

}  // namespace platform
