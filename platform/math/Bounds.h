#pragma once
// An axis-aligned box stored as centre and half-size (extents). Tests are inclusive, so flat boxes
// (a walkable tile of zero height) still contain and intersect.

#include "platform/math/Vec3.h"

namespace platform {

struct Bounds {
    Vec3 center;
    Vec3 extents;  // half the size

    constexpr Bounds() = default;
    // Note: the second argument is the half-size; use fromCenterSize or fromMinMax for the other forms.
    constexpr Bounds(Vec3 center_, Vec3 extents_) : center(center_), extents(extents_) {}
    static constexpr Bounds fromCenterSize(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }
    static constexpr Bounds fromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    constexpr Vec3 size() const { return extents * 2.0f; }
    constexpr Vec3 min() const { return center - extents; }
    constexpr Vec3 max() const { return center + extents; }
    void setMinMax(Vec3 min, Vec3 max) { *this = fromMinMax(min, max); }

    bool contains(Vec3 p) const;
    bool intersects(const Bounds& o) const;
    // Grows to include the point or the other box.
    void encapsulate(Vec3 p);
    void encapsulate(const Bounds& o);
    // Grows the size (not the extents) by amount on every axis.
    void expand(float amount);
    void expand(Vec3 amount);
    // p itself when inside, else the nearest point on the surface.
    Vec3 closestPoint(Vec3 p) const;
    // 0 inside.
    float sqrDistance(Vec3 p) const;

    friend constexpr bool operator==(const Bounds&, const Bounds&) = default;
};

}  // namespace platform
