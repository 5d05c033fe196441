#pragma once
// A half-line from an origin along a unit direction.

#include "platform/math/Vec3.h"

namespace platform {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();

    constexpr Ray() = default;
    // The direction is safe-normalised, so a zero direction stays zero and hits nothing.
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    constexpr Vec3 getPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace platform
