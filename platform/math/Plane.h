#pragma once
// An infinite plane: dot(normal, p) + distance == 0 for points p on it.

#include <optional>

#include "platform/math/Ray.h"

namespace platform {

struct Plane {
    Vec3 normal = Vec3::up();
    float distance = 0.0f;

    constexpr Plane() = default;
    // The normal is safe-normalised; a zero normal gives a plane that every ray misses.
    Plane(Vec3 normal_, Vec3 point);
    Plane(Vec3 normal_, float distance_);

    // Distance along the ray to the plane, for hits strictly in front of the origin. Rays parallel to the
    // plane (or any ray, for a zero normal) miss.
    std::optional<float> raycast(const Ray& ray) const;
    // Signed: positive on the side the normal points to.
    constexpr float getDistanceToPoint(Vec3 p) const { return Vec3::dot(normal, p) + distance; }
    constexpr bool getSide(Vec3 p) const { return getDistanceToPoint(p) > 0.0f; }
};

}  // namespace platform
