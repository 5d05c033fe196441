#pragma once
// Rotations as unit quaternions, angles in degrees. The numerics are the textbook formulas; handedness
// shows only in lookRotation: positive yaw turns +Z toward +X, positive pitch turns +Z toward -Y.

#include "platform/math/Vec3.h"

namespace platform {

struct Quat {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 1.0f;

    // Default-constructed rotations are the identity, never the degenerate zero quaternion.
    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {0.0f, 0.0f, 0.0f, 1.0f}; }
    // Roll about Z first, then pitch about X, then yaw about Y, all about world axes:
    // angleAxis(y, up) * angleAxis(x, right) * angleAxis(z, forward).
    static Quat euler(float xDeg, float yDeg, float zDeg);
    static Quat euler(Vec3 degrees);
    // The axis is normalised here; a (near) zero axis gives the identity.
    static Quat angleAxis(float degrees, Vec3 axis);
    // Maps +Z onto forward and +Y as close to up as it can. A zero forward logs a warning and gives the
    // identity; an up parallel to forward falls back to the shortest turn from +Z.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    // The shortest rotation taking from's direction onto to's; identity when either is (near) zero.
    static Quat fromToRotation(Vec3 from, Vec3 to);
    // The conjugate: the inverse of a unit quaternion.
    static constexpr Quat inverse(Quat q) { return {-q.x, -q.y, -q.z, q.w}; }
    static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    // Degrees between two rotations: 2 acos(min(|dot|, 1)), 0 when |dot| > 1 - 1e-6.
    static float angle(Quat a, Quat b);
    // Both take the shorter arc; slerp clamps t to [0, 1].
    static Quat slerp(Quat a, Quat b, float t);
    static Quat slerpUnclamped(Quat a, Quat b, float t);
    // Normalised linear blend along the shorter arc, t clamped.
    static Quat lerp(Quat a, Quat b, float t);
    // Turns by at most maxDegrees and never overshoots `to`.
    static Quat rotateTowards(Quat from, Quat to, float maxDegrees);
    // Unit length; a (near) zero quaternion gives the identity.
    static Quat normalize(Quat q);

    // The canonical decomposition: every component in [0, 360), x taken from [-90, 90] before wrapping.
    // So euler(100, 0, 0) reads (80, 180, 180): never compare Euler triples, compare rotations with angle.
    Vec3 eulerAngles() const;
    // Angle in [0, 360] and a unit axis; the axis is +X for a rotation of (near) zero.
    void toAngleAxis(float& degrees, Vec3& axis) const;

    // Exact components: q and -q are the same rotation but compare unequal; use angle for rotations.
    friend constexpr bool operator==(Quat, Quat) = default;
};

// a * b applies b first, then a.
Quat operator*(Quat a, Quat b);
// Rotates v by q (q taken as unit).
Vec3 operator*(Quat q, Vec3 v);

}  // namespace platform
