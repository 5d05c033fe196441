#include "level/RectDomain.h"

#include <cmath>

namespace Kivo {

void RectDomain::Line::Set(platform::Vec3 p0, platform::Vec3 p1) {
    const float dx = p1.x - p0.x;
    const float dz = p0.z - p1.z;
    const float len = std::sqrt(dz * dz + dx * dx);
    a = dz / len;
    b = dx / len;
    c = -(p0.x * a + p0.z * b);
}

RectDomain::RectDomain(platform::Vec3 a, platform::Vec3 b, float radius) {
    const float dx = b.x - a.x;
    const float dz = b.z - a.z;
    const float len = std::sqrt(dx * dx + dz * dz);
    // Content never joins two cut points at the same place; should one slip through, the band has no
    // direction, so it cuts nothing rather than everything or NaN.
    if (!(len > 0.0f) || !std::isfinite(len)) {
        empty = true;
        return;
    }
    const float nx = dz / len * radius;
    const float nz = -dx / len * radius;
    const platform::Vec3 c0{a.x + nx, 0, a.z + nz};
    const platform::Vec3 c1{b.x + nx, 0, b.z + nz};
    const platform::Vec3 c2{b.x - nx, 0, b.z - nz};
    const platform::Vec3 c3{a.x - nx, 0, a.z - nz};
    l0.Set(c0, c1);
    l1.Set(c1, c2);
    l2.Set(c2, c3);
    l3.Set(c3, c0);
}

bool RectDomain::Intersect(float x, float y, float radius) const {
    return !empty && l0.Positive(x, y, radius) && l1.Positive(x, y, radius) && l2.Positive(x, y, radius) &&
           l3.Positive(x, y, radius);
}

bool RectDomain::Contains(float x, float y) const {
    return !empty && l0.Positive(x, y) && l1.Positive(x, y) && l2.Positive(x, y) && l3.Positive(x, y);
}

}  // namespace Kivo
