#pragma once
// A 4D vector: homogeneous points, matrix rows and columns, shader values.

#include "platform/math/Vec3.h"

namespace platform {

struct Vec4 {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_ = 0.0f, float w_ = 0.0f) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr explicit Vec4(Vec3 v, float w_ = 0.0f) : x(v.x), y(v.y), z(v.z), w(w_) {}
    constexpr explicit Vec4(Vec2 v) : x(v.x), y(v.y) {}
    constexpr explicit operator Vec3() const { return {x, y, z}; }
    constexpr explicit operator Vec2() const { return {x, y}; }

    static constexpr Vec4 zero() { return {0.0f, 0.0f, 0.0f, 0.0f}; }
    static constexpr Vec4 one() { return {1.0f, 1.0f, 1.0f, 1.0f}; }

    // An index outside 0..3 logs an error and reads x.
    float& operator[](int i);
    float operator[](int i) const;

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y + z * z + w * w; }
    // v / |v| when |v| > 1e-5, else zero: never NaN.
    Vec4 normalized() const;
    void normalize() { *this = normalized(); }

    constexpr Vec4& operator+=(Vec4 o) { x += o.x; y += o.y; z += o.z; w += o.w; return *this; }
    constexpr Vec4& operator-=(Vec4 o) { x -= o.x; y -= o.y; z -= o.z; w -= o.w; return *this; }
    constexpr Vec4& operator*=(float s) { x *= s; y *= s; z *= s; w *= s; return *this; }
    constexpr Vec4& operator/=(float s) { x /= s; y /= s; z /= s; w /= s; return *this; }
    friend constexpr bool operator==(Vec4, Vec4) = default;

    static constexpr float dot(Vec4 a, Vec4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    static float distance(Vec4 a, Vec4 b);
    static Vec4 lerp(Vec4 a, Vec4 b, float t);  // t clamped to [0, 1]
    static constexpr Vec4 lerpUnclamped(Vec4 a, Vec4 b, float t) {
        return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    }
    static Vec4 moveTowards(Vec4 current, Vec4 target, float maxDelta);  // lands exactly on target
    static constexpr Vec4 scale(Vec4 a, Vec4 b) { return {a.x * b.x, a.y * b.y, a.z * b.z, a.w * b.w}; }
    static Vec4 min(Vec4 a, Vec4 b);
    static Vec4 max(Vec4 a, Vec4 b);
    static Vec4 project(Vec4 v, Vec4 onNormal);  // zero for a (near) zero normal
};

constexpr Vec4 operator+(Vec4 a, Vec4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }
constexpr Vec4 operator-(Vec4 a, Vec4 b) { return {a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w}; }
constexpr Vec4 operator-(Vec4 v) { return {-v.x, -v.y, -v.z, -v.w}; }
constexpr Vec4 operator*(Vec4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vec4 operator*(float s, Vec4 v) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }
constexpr Vec4 operator/(Vec4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

// True when a and b are no further apart than eps.
bool approxEqual(Vec4 a, Vec4 b, float eps = 1e-5f);

}  // namespace platform
