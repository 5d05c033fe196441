#pragma once
// A 3D vector in world space: left-handed, +X right, +Y up, +Z forward.

#include "platform/math/Vec2.h"

namespace platform {

struct Vec3 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_ = 0.0f) : x(x_), y(y_), z(z_) {}
    // (x, y) of a 2D vector with the given z; for the ground plane use toXZ instead.
    constexpr explicit Vec3(Vec2 v, float z_ = 0.0f) : x(v.x), y(v.y), z(z_) {}
    constexpr explicit operator Vec2() const { return {x, y}; }

    static constexpr Vec3 zero() { return {0.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 one() { return {1.0f, 1.0f, 1.0f}; }
    static constexpr Vec3 up() { return {0.0f, 1.0f, 0.0f}; }
    static constexpr Vec3 down() { return {0.0f, -1.0f, 0.0f}; }
    static constexpr Vec3 right() { return {1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 left() { return {-1.0f, 0.0f, 0.0f}; }
    static constexpr Vec3 forward() { return {0.0f, 0.0f, 1.0f}; }
    static constexpr Vec3 back() { return {0.0f, 0.0f, -1.0f}; }

    // An index outside 0..2 logs an error and reads x.
    float& operator[](int i);
    float operator[](int i) const;

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z; }
    // v / |v| when |v| > 1e-5, else zero: never NaN, so a spark born inside its target still has a direction.
    Vec3 normalized() const;
    void normalize() { *this = normalized(); }

    constexpr Vec3& operator+=(Vec3 o) { x += o.x; y += o.y; z += o.z; return *this; }
    constexpr Vec3& operator-=(Vec3 o) { x -= o.x; y -= o.y; z -= o.z; return *this; }
    constexpr Vec3& operator*=(float s) { x *= s; y *= s; z *= s; return *this; }
    constexpr Vec3& operator/=(float s) { x /= s; y /= s; z /= s; return *this; }
    friend constexpr bool operator==(Vec3, Vec3) = default;

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // The component formula, so forward x up = left.
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b);
    static Vec3 lerp(Vec3 a, Vec3 b, float t);  // t clamped to [0, 1]
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
    }
    static Vec3 moveTowards(Vec3 current, Vec3 target, float maxDelta);  // lands exactly on target
    // Unsigned angle in degrees; 0 when either vector is (near) zero.
    static float angle(Vec3 from, Vec3 to);
    // The angle signed by which side of the from-to plane `axis` lies on (positive: clockwise seen from +axis).
    static float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 min(Vec3 a, Vec3 b);
    static Vec3 max(Vec3 a, Vec3 b);
    static Vec3 clampMagnitude(Vec3 v, float maxLength);
    static Vec3 project(Vec3 v, Vec3 onNormal);  // zero for a (near) zero normal
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
    static Vec3 reflect(Vec3 direction, Vec3 normal);
    // Turns direction and blends length, t clamped; plain lerp when either end is (near) zero.
    static Vec3 slerp(Vec3 a, Vec3 b, float t);
};

constexpr Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
constexpr Vec3 operator-(Vec3 v) { return {-v.x, -v.y, -v.z}; }
constexpr Vec3 operator*(Vec3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3 operator*(float s, Vec3 v) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vec3 operator/(Vec3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }

// True when a and b are no further apart than eps.
bool approxEqual(Vec3 a, Vec3 b, float eps = 1e-5f);

}  // namespace platform
