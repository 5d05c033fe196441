#pragma once
// The rotated rectangle around a segment that rectangle cuts use: the band of half-width `radius` on both
// sides of a-b, without caps beyond the ends. Coordinates are the ground plane's (world x and z).
//
// A degenerate segment (a equal to b) has no direction and so no band: such a domain is empty (it contains
// and reaches nothing) instead of a rectangle of NaN lines.

#include "platform/math/Vec3.h"

namespace Kivo {

class RectDomain {
public:
    // The oriented line a x + b z + c = 0 with unit normal (a, b); its positive side is the inside.
    struct Line {
        float a = 0;
        float b = 0;
        float c = 0;

        // The line through p0 and p1 (x and z only), with the inside on the right going from p0 to p1.
        void Set(platform::Vec3 p0, platform::Vec3 p1);
        // Within r of the positive side.
        bool Positive(float x, float y, float r) const { return a * x + b * y + c + r > 0; }
        // Strictly on the positive side.
        bool Positive(float x, float y) const { return a * x + b * y + c > 0; }
    };

    RectDomain(platform::Vec3 a, platform::Vec3 b, float radius);

    // A circle of `radius` at (x, y) reaches into the rectangle (or near its corners).
    bool Intersect(float x, float y, float radius) const;
    // Strictly inside; false on the border.
    bool Contains(float x, float y) const;

    bool Empty() const { return empty; }

    Line l0, l1, l2, l3;

private:
    bool empty = false;
};

}  // namespace Kivo
