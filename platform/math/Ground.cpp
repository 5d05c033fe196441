/*
 * Measures on the ground by dropping height before taking a length or direction, and finds ray
 * hits through Plane::raycast, so a ray starting on the ground misses.
 */
#include "platform/math/Ground.h"

#include "platform/math/Plane.h"

namespace platform {

float landDistance(Vec3 a, Vec3 b) { return (flat(a) - flat(b)).magnitude(); }

Vec3 flatDirection(Vec3 a, Vec3 b) { return flat(b - a).normalized(); }

std::optional<Vec3> rayHitGround(const Ray& ray) {
    const std::optional<float> enter = Plane(Vec3::up(), 0.0f).raycast(ray);
    if (!enter) return std::nullopt;
    Vec3 hit = ray.getPoint(*enter);
    hit.y = 0.0f;  // exactly on the ground, whatever the rounding
    return hit;
}

}  // namespace platform
