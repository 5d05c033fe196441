/*
 * Answers box queries from the min and max corners derived from the stored centre and extents.
 * Taking in a point rebuilds both fields through setMinMax, and sqrDistance builds on
 * closestPoint.
 */
#include "platform/math/Bounds.h"

#include <algorithm>

namespace platform {

bool Bounds::contains(Vec3 p) const {
    const Vec3 lo = min();
    const Vec3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

bool Bounds::intersects(const Bounds& o) const {
    const Vec3 lo = min();
    const Vec3 hi = max();
    const Vec3 oLo = o.min();
    const Vec3 oHi = o.max();
    return lo.x <= oHi.x && hi.x >= oLo.x && lo.y <= oHi.y && hi.y >= oLo.y && lo.z <= oHi.z && hi.z >= oLo.z;
}

void Bounds::encapsulate(Vec3 p) { setMinMax(Vec3::min(min(), p), Vec3::max(max(), p)); }

// Two opposite corners are enough: every other corner mixes their coordinates.
void Bounds::encapsulate(const Bounds& o) {
    encapsulate(o.min());
    encapsulate(o.max());
}

// Growing the size by 2 adds 1 to the extents, so each face moves out by 1.
void Bounds::expand(float amount) { extents += Vec3::one() * (amount * 0.5f); }

void Bounds::expand(Vec3 amount) { extents += amount * 0.5f; }

Vec3 Bounds::closestPoint(Vec3 p) const {
    // std::clamp needs lo <= hi, so the extents must not be negative.
    const Vec3 lo = min();
    const Vec3 hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

float Bounds::sqrDistance(Vec3 p) const { return (p - closestPoint(p)).sqrMagnitude(); }

}  // namespace platform
