#pragma once
// A 2D vector: screen and UI positions, and ground-plane (x, z) pairs.

namespace platform {

struct Vec2 {
    float x = 0.0f;
    float y = 0.0f;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0.0f, 0.0f}; }
    static constexpr Vec2 one() { return {1.0f, 1.0f}; }
    static constexpr Vec2 up() { return {0.0f, 1.0f}; }
    static constexpr Vec2 down() { return {0.0f, -1.0f}; }
    static constexpr Vec2 right() { return {1.0f, 0.0f}; }
    static constexpr Vec2 left() { return {-1.0f, 0.0f}; }

    // An index outside 0..1 logs an error and reads x.
    float& operator[](int i);
    float operator[](int i) const;

    float magnitude() const;
    constexpr float sqrMagnitude() const { return x * x + y * y; }
    // v / |v| when |v| > 1e-5, else zero: never NaN.
    Vec2 normalized() const;
    void normalize() { *this = normalized(); }

    constexpr Vec2& operator+=(Vec2 o) { x += o.x; y += o.y; return *this; }
    constexpr Vec2& operator-=(Vec2 o) { x -= o.x; y -= o.y; return *this; }
    constexpr Vec2& operator*=(float s) { x *= s; y *= s; return *this; }
    constexpr Vec2& operator/=(float s) { x /= s; y /= s; return *this; }
    friend constexpr bool operator==(Vec2, Vec2) = default;

    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b);
    static Vec2 lerp(Vec2 a, Vec2 b, float t);  // t clamped to [0, 1]
    static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }
    static Vec2 moveTowards(Vec2 current, Vec2 target, float maxDelta);  // lands exactly on target
    // Unsigned angle in degrees; 0 when either vector is (near) zero.
    static float angle(Vec2 from, Vec2 to);
    // Positive when `to` lies counter-clockwise of `from`.
    static float signedAngle(Vec2 from, Vec2 to);
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 min(Vec2 a, Vec2 b);
    static Vec2 max(Vec2 a, Vec2 b);
    static Vec2 clampMagnitude(Vec2 v, float maxLength);
    static Vec2 reflect(Vec2 direction, Vec2 normal);
};

constexpr Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
constexpr Vec2 operator-(Vec2 v) { return {-v.x, -v.y}; }
constexpr Vec2 operator*(Vec2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator*(float s, Vec2 v) { return {v.x * s, v.y * s}; }
constexpr Vec2 operator/(Vec2 v, float s) { return {v.x / s, v.y / s}; }

// True when a and b are no further apart than eps.
bool approxEqual(Vec2 a, Vec2 b, float eps = 1e-5f);

}  // namespace platform
