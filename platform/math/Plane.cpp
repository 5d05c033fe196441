/*
 * Builds planes with normalised normals and intersects them with rays.
 */
#include "platform/math/Plane.h"

#include "platform/math/Scalar.h"

namespace platform {

// normal is declared before distance, so it is already normalised when distance is computed from
// it; keep that order.
Plane::Plane(Vec3 normal_, Vec3 point) : normal(normal_.normalized()), distance(-Vec3::dot(normal, point)) {}

Plane::Plane(Vec3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}

std::optional<float> Plane::raycast(const Ray& ray) const {
    const float along = Vec3::dot(ray.direction, normal);
    if (mathf::approximately(along, 0.0f)) return std::nullopt;
    const float enter = -getDistanceToPoint(ray.origin) / along;
    // An origin on the plane gives 0, which counts as a miss.
    if (!(enter > 0.0f)) return std::nullopt;
    return enter;
}

}  // namespace platform
