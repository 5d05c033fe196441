#include "plugins/geometry/Geometry.h"

#include <array>

namespace {

constexpr int32_t kGridSide = 4;
// A leaf has 16 cells; a fully cut one is drawn as a single quad by the game, so at most 15 reach us.
constexpr int32_t kMaxCells = kGridSide * kGridSide - 1;
constexpr int32_t kVerticesPerCell = 4;
constexpr int32_t kIndicesPerCell = 6;

struct Cell {
    int32_t column;
    int32_t row;
};

// The mesh lives between makeMesh and the next makeMesh; the plug-in is only ever called from the main
// thread.
std::array<Cell, kMaxCells> g_cells{};
int32_t g_cellCount = 0;

bool inGrid(int32_t v) {
    return v >= 0 && v < kGridSide;
}

bool validInput(const int32_t* units, int32_t nUnits) {
    if (units == nullptr || nUnits < 1 || nUnits > kMaxCells) return false;
    for (int32_t i = 0; i < 2 * nUnits; ++i) {
        if (!inGrid(units[i])) return false;
    }
    return true;
}

// Grid line i of the leaf. Neighbouring cells take their shared edge from the same line, so their corners
// match to the bit and the walkable mesh has no hairline cracks.
float gridLine(int32_t i, float s) {
    return -2.0f * s + s * static_cast<float>(i);
}

// Corners run (x0,z0) -> (x0,z1) -> (x1,z1) -> (x1,z0): with +x right and +z forward that is clockwise seen
// from above, so both triangles face up and the navigation build takes them as walkable ground.
void writeCell(const Cell& cell, int32_t firstVertex, float s, float* vertices, int32_t* indices) {
    const float x0 = gridLine(cell.column, s);
    const float x1 = gridLine(cell.column + 1, s);
    const float z0 = gridLine(cell.row, s);
    const float z1 = gridLine(cell.row + 1, s);
    const float corners[kVerticesPerCell][3] = {
        {x0, 0.0f, z0}, {x0, 0.0f, z1}, {x1, 0.0f, z1}, {x1, 0.0f, z0}};
    for (const auto& corner : corners) {
        for (float coordinate : corner) *vertices++ = coordinate;
    }
    const int32_t quad[kIndicesPerCell] = {0, 1, 2, 0, 2, 3};
    for (int32_t corner : quad) *indices++ = firstVertex + corner;
}

}  // namespace

extern "C" {

void makeMesh(const int32_t* units, int32_t nUnits) {
    g_cellCount = 0;
    if (!validInput(units, nUnits)) return;
    for (int32_t i = 0; i < nUnits; ++i) g_cells[i] = {units[2 * i], units[2 * i + 1]};
    g_cellCount = nUnits;
}

int32_t getVertexCount(void) {
    return g_cellCount * kVerticesPerCell;
}

int32_t getIndexCount(void) {
    return g_cellCount * kIndicesPerCell;
}

void getMesh(float* vertices, int32_t* indices, float s) {
    if (vertices == nullptr || indices == nullptr) return;
    for (int32_t i = 0; i < g_cellCount; ++i) {
        writeCell(g_cells[i], i * kVerticesPerCell, s, vertices + i * kVerticesPerCell * 3,
                  indices + i * kIndicesPerCell);
    }
}

}  // extern "C"
