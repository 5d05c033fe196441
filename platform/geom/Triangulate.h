#pragma once
// Polygon triangulation for flat surfaces such as a lake's water: the outline's own points become the mesh's
// vertices, so the result is only an index list into them.

#include <span>
#include <vector>

#include "platform/math/Vec2.h"

namespace platform {

// Ear clipping of the polygon `points` (in order, either orientation; x and y are the ground plane's x and
// z). Returns 3 indices into `points` per triangle, every triangle facing up: clockwise seen from above, i.e.
// cross(v1 - v0, v2 - v0).y > 0 for the points (x, 0, y). A simple polygon of n points gives n - 2 triangles,
// not counting points skipped for repeating their neighbour or lying on the line through their neighbours.
// Fewer than 3 usable points gives nothing; a self-intersecting outline gives a best effort; a NaN or
// infinite coordinate is logged and gives nothing. Deterministic.
std::vector<int> triangulate(std::span<const Vec2> points);

}  // namespace platform
