#pragma once
// Scalar helpers with the rounding and clamping rules gameplay code was tuned against. Angles are degrees.

#include <limits>

namespace platform::mathf {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;
// The smallest positive float; `approximately` never treats two values as closer than a few of these.
inline constexpr float kEpsilon = std::numeric_limits<float>::denorm_min();

// lo is tested first: v < lo gives lo, else v > hi gives hi. With lo > hi and v >= lo the result is hi.
constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
constexpr float lerp(float a, float b, float t) { return lerpUnclamped(a, b, clamp01(t)); }
// Where v sits between a and b, clamped to [0, 1]; 0 when a == b.
float inverseLerp(float a, float b, float v);

// t wrapped into [0, length); pingPong bounces t between 0 and length.
float repeat(float t, float length);
float pingPong(float t, float length);

// The shortest signed turn from current to target, in (-180, 180].
float deltaAngle(float current, float target);
// Steps towards target by at most maxDelta and lands exactly on it.
float moveTowards(float current, float target, float maxDelta);
float moveTowardsAngle(float current, float target, float maxDelta);
float lerpAngle(float a, float b, float t);
// Hermite ease between from and to, t clamped.
float smoothStep(float from, float to, float t);
// Equal within a relative 1e-6 (or a few kEpsilon near zero).
bool approximately(float a, float b);

// +1 for zero and positive values, -1 for negative ones.
constexpr float sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }

// Float to int conversions saturate at the int range and give 0 for NaN, so bad data never hits
// undefined behaviour. roundToInt rounds halves to even (2.5 -> 2, 3.5 -> 4).
int roundToInt(float v);
int floorToInt(float v);
int ceilToInt(float v);

}  // namespace platform::mathf
