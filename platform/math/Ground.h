#pragma once
// The level's ground is the plane y = 0. Sight, range and arrival tests measure on it, ignoring height.

#include <optional>

#include "platform/math/Ray.h"

namespace platform {

constexpr Vec3 flat(Vec3 v) { return {v.x, 0.0f, v.z}; }
constexpr Vec2 toXZ(Vec3 v) { return {v.x, v.z}; }
float landDistance(Vec3 a, Vec3 b);
// Unit direction from a to b on the ground; zero when they stand on the same spot.
Vec3 flatDirection(Vec3 a, Vec3 b);
// Where the ray meets y = 0 strictly in front of its origin; nothing for rays parallel to or leaving it.
std::optional<Vec3> rayHitGround(const Ray& ray);

}  // namespace platform
