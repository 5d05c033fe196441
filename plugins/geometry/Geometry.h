#pragma once
// The walkable-mesh plug-in's C interface. The grass calls it when a leaf has lost some of its 4 by 4 cells:
// it builds the flat mesh that covers exactly the cut cells, so navigation can walk where the grass is gone.
//
// One leaf at a time, on the main thread, always in this order:
//   makeMesh(cells, n) -> getVertexCount(), getIndexCount() -> getMesh(vertices, indices, cellSize)
// The last mesh is kept until the next makeMesh.

#include <stdint.h>

#if defined(MEADOWRAID_GEOMETRY_BUILD)
#define MEADOWRAID_GEOMETRY_API __attribute__((visibility("default")))
#else
#define MEADOWRAID_GEOMETRY_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

// `units` holds `nUnits` (column, row) pairs, each 0..3; `nUnits` is 1..15 (a fully cut leaf never asks).
// Anything else (a null pointer, a count or index out of range) leaves an empty mesh.
MEADOWRAID_GEOMETRY_API void makeMesh(const int32_t* units, int32_t nUnits);

// The exact sizes getMesh writes: 4 vertices and 6 triangle indices per cell, 0 for an empty mesh.
MEADOWRAID_GEOMETRY_API int32_t getVertexCount(void);
MEADOWRAID_GEOMETRY_API int32_t getIndexCount(void);

// Fills caller-allocated arrays of getVertexCount() xyz triples and getIndexCount() indices, for cells of
// side `s`, centred on the leaf: cell (c, r) spans x in [-2s + s*c, -2s + s*(c+1)], z likewise with r, at y =
// 0. Triangles face up (clockwise seen from above). Writes nothing for an empty mesh or a null array.
MEADOWRAID_GEOMETRY_API void getMesh(float* vertices, int32_t* indices, float s);

#ifdef __cplusplus
}
#endif
