/*
 * Tests the geometry plug-in, which turns a list of (column, row) cells of a 4 by 4 grid into a
 * flat mesh, both through its wrapper and through its raw entry points. The usual path is build,
 * which makes a mesh, then fetch, which reads the counts and copies the arrays out, then
 * checkTriangles and meshCovers, which judge the result by geometry and not by a fixed vertex
 * order. The plug-in keeps the last mesh between calls and the tests share one wrapper, so a test
 * must make its own mesh before it reads one.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <utility>
#include <vector>

#include "platform/geom/NativePlugin.h"
#include "platform/log/Log.h"

using platform::GeometryPlugin;
using platform::LogSeverity;
using platform::NativePlugin;

namespace {

constexpr float kCell = 0.1f;
// Extra room past what the counts promise; it must come back untouched.
constexpr std::size_t kSlack = 8;
// Neither sentinel can be mistaken for output: vertex coordinates here stay within two cell sizes
// of zero, and valid indices are not negative.
constexpr float kFloatSentinel = -777.0f;
constexpr int32_t kIndexSentinel = -777;

struct P3 {
    float x, y, z;
};

struct Mesh {
    std::vector<P3> vertices;
    std::vector<int32_t> indices;
};

// Loaded on the first call and shared from then on, so the mesh made by one test is still standing
// when the next one starts.
GeometryPlugin& plugin() {
    static GeometryPlugin shared;
    return shared;
}

// Asks for the mesh into oversized arrays and checks the plug-in wrote nowhere past its own counts.
Mesh fetch(float s = kCell) {
    const auto nVertices = static_cast<std::size_t>(plugin().getVertexCount());
    const auto nIndices = static_cast<std::size_t>(plugin().getIndexCount());
    // Three floats per vertex plus the slack: a single cell with 4 vertices gets 12 + 8 = 20
    // floats, and the last 8 must keep the sentinel.
    std::vector<float> floats(3 * nVertices + kSlack, kFloatSentinel);
    std::vector<int32_t> indices(nIndices + kSlack, kIndexSentinel);
    plugin().getMesh(floats, indices, s);
    for (std::size_t i = 3 * nVertices; i < floats.size(); ++i) EXPECT_EQ(floats[i], kFloatSentinel) << i;
    for (std::size_t i = nIndices; i < indices.size(); ++i) EXPECT_EQ(indices[i], kIndexSentinel) << i;
    Mesh mesh;
    for (std::size_t v = 0; v < nVertices; ++v)
        mesh.vertices.push_back({floats[3 * v], floats[3 * v + 1], floats[3 * v + 2]});
    mesh.indices.assign(indices.begin(), indices.begin() + static_cast<std::ptrdiff_t>(nIndices));
    return mesh;
}

Mesh build(const std::vector<int32_t>& units, float s = kCell) {
    plugin().makeMesh(units);
    return fetch(s);
}

std::array<P3, 3> triangle(const Mesh& mesh, std::size_t t) {
    // at() throws on a bad index instead of reading outside the vectors; a negative index becomes
    // a huge size_t and is caught the same way.
    return {mesh.vertices.at(static_cast<std::size_t>(mesh.indices.at(3 * t))),
            mesh.vertices.at(static_cast<std::size_t>(mesh.indices.at(3 * t + 1))),
            mesh.vertices.at(static_cast<std::size_t>(mesh.indices.at(3 * t + 2)))};
}

// y of cross(v1 - v0, v2 - v0): positive for a triangle facing up (clockwise seen from above).
float upness(const std::array<P3, 3>& t) {
    // The result is twice the triangle's area, signed. For (x, z) corners (0, 0), (0, 1), (1, 0)
    // it is 1 * 1 - 0 * 0 = 1, so that order faces up; swapping two corners gives -1.
    const float ax = t[1].x - t[0].x, az = t[1].z - t[0].z;
    const float bx = t[2].x - t[0].x, bz = t[2].z - t[0].z;
    return az * bx - ax * bz;
}

bool covers(const std::array<P3, 3>& t, float x, float z) {
    // Uses the same sign as upness, so it works only for triangles that face up. Points on an edge
    // count as covered, which matters for a cell's centre, since it lies on the diagonal between
    // the cell's two triangles.
    auto side = [&](const P3& a, const P3& b) { return (b.z - a.z) * (x - a.x) - (b.x - a.x) * (z - a.z); };
    return side(t[0], t[1]) >= 0 && side(t[1], t[2]) >= 0 && side(t[2], t[0]) >= 0;
}

bool meshCovers(const Mesh& mesh, float x, float z) {
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        if (covers(triangle(mesh, t), x, z)) return true;
    }
    return false;
}

// Every triangle indexes real vertices, faces up and lies flat; returns the covered area.
float checkTriangles(const Mesh& mesh) {
    EXPECT_EQ(mesh.indices.size() % 3, 0u);
    for (int32_t index : mesh.indices) {
        EXPECT_GE(index, 0);
        EXPECT_LT(index, static_cast<int32_t>(mesh.vertices.size()));
    }
    float area = 0.0f;
    for (std::size_t t = 0; t < mesh.indices.size() / 3; ++t) {
        const auto tri = triangle(mesh, t);
        EXPECT_GT(upness(tri), 0.0f) << "triangle " << t;
        for (const P3& v : tri) EXPECT_EQ(v.y, 0.0f);
        // upness is twice the area, hence the half. The areas are summed one by one, so
        // overlapping triangles would push the total above the area of the cells.
        area += 0.5f * upness(tri);
    }
    return area;
}

// The leaf's grid lines: cell i spans line i to line i + 1.
float line(int32_t i, float s = kCell) {
    // The grid is centred on the origin: at s = 1 the lines run from -2 to 2, and cell 3 spans 1
    // to 2. Callers compare the result with ==, so the order of the float operations matters.
    return -2.0f * s + s * static_cast<float>(i);
}
float cellCentre(int32_t i) {
    return 0.5f * (line(i) + line(i + 1));
}

// Corners sit exactly on grid lines, so neighbouring cells meet without cracks.
bool onGridLine(float v) {
    // Four cells have five lines, hence the inclusive bound.
    for (int32_t i = 0; i <= 4; ++i) {
        if (v == line(i)) return true;
    }
    return false;
}

}  // namespace

TEST(GeometryPlugin, LoadsThroughTheEngineLoader) {
    ASSERT_TRUE(plugin().available());
}

TEST(GeometryPlugin, EachSingleCellIsAnUpFacingQuadOverExactlyItsSquare) {
    ASSERT_TRUE(plugin().available());
    for (int32_t c = 0; c < 4; ++c) {
        for (int32_t r = 0; r < 4; ++r) {
            SCOPED_TRACE(testing::Message() << "cell " << c << "," << r);
            const Mesh mesh = build({c, r});
            // One quad is four vertices and two triangles, so six indices.
            ASSERT_EQ(mesh.vertices.size(), 4u);
            ASSERT_EQ(mesh.indices.size(), 6u);
            EXPECT_NEAR(checkTriangles(mesh), kCell * kCell, 1e-7f);
            for (const P3& v : mesh.vertices) {
                // Exact comparison: a corner that is off by a rounding step would open a crack
                // towards the neighbouring cell.
                EXPECT_TRUE(v.x == line(c) || v.x == line(c + 1)) << v.x;
                EXPECT_TRUE(v.z == line(r) || v.z == line(r + 1)) << v.z;
            }
            EXPECT_TRUE(meshCovers(mesh, cellCentre(c), cellCentre(r)));
        }
    }
}

TEST(GeometryPlugin, FifteenCellLeafCoversTheCutCellsOnly) {
    ASSERT_TRUE(plugin().available());
    // Removal order, not grid order: the last cell standing is (1, 2).
    std::vector<int32_t> units;
    for (int32_t r = 3; r >= 0; --r) {
        for (int32_t c = 0; c < 4; ++c) {
            // Leaves out one cell of sixteen. The remaining 15 do not share vertices, so 15 * 4 =
            // 60 vertices and 15 * 6 = 90 indices are expected.
            if (c != 1 || r != 2) units.insert(units.end(), {c, r});
        }
    }
    const Mesh mesh = build(units);
    ASSERT_EQ(mesh.vertices.size(), 60u);
    ASSERT_EQ(mesh.indices.size(), 90u);
    EXPECT_NEAR(checkTriangles(mesh), 15 * kCell * kCell, 1e-6f);
    for (const P3& v : mesh.vertices) EXPECT_TRUE(onGridLine(v.x) && onGridLine(v.z)) << v.x << "," << v.z;
    for (int32_t c = 0; c < 4; ++c) {
        for (int32_t r = 0; r < 4; ++r) {
            // Compares both ways, so a hole in a listed cell fails as well as a triangle laid over
            // the missing one.
            EXPECT_EQ(meshCovers(mesh, cellCentre(c), cellCentre(r)), c != 1 || r != 2) << c << "," << r;
        }
    }
}

TEST(GeometryPlugin, MeshIsKeptUntilTheNextMakeAndScalesWithTheCellSize) {
    ASSERT_TRUE(plugin().available());
    plugin().makeMesh(std::vector<int32_t>{3, 0, 0, 3});
    // Both fetches read the mesh made once above, so the cell size must be applied when the mesh
    // is copied out and not when it is made.
    const Mesh unit = fetch(1.0f);
    const Mesh again = fetch(kCell);
    ASSERT_EQ(unit.vertices.size(), again.vertices.size());
    for (std::size_t v = 0; v < unit.vertices.size(); ++v) {
        EXPECT_FLOAT_EQ(unit.vertices[v].x * kCell, again.vertices[v].x);
        EXPECT_FLOAT_EQ(unit.vertices[v].z * kCell, again.vertices[v].z);
    }
    EXPECT_EQ(unit.indices, again.indices);
    // Column 3 spans x from 1 to 2 and row 0 spans z from -2 to -1, so this point is the cell's
    // centre. It also pins columns to x and rows to z.
    EXPECT_TRUE(meshCovers(unit, 1.5f, -1.5f));  // cell (3, 0) at s = 1
    EXPECT_TRUE(meshCovers(unit, -1.5f, 1.5f));  // cell (0, 3)
}

TEST(GeometryPlugin, InvalidCellListsLeaveAnEmptyMeshAndWriteNothing) {
    ASSERT_TRUE(plugin().available());
    std::vector<int32_t> sixteen;
    // Walks the grid row by row: i = 6 gives column 2, row 1. A full grid counts as invalid, so 15
    // cells is the largest accepted list.
    for (int32_t i = 0; i < 16; ++i) sixteen.insert(sixteen.end(), {i % 4, i / 4});
    const std::vector<std::pair<const char*, std::vector<int32_t>>> cases = {
        {"no cells", {}},
        {"all 16 cells", sixteen},
        {"negative column", {-1, 0}},
        {"column 4", {4, 0}},
        {"row 4 after a good cell", {0, 0, 2, 4}},
        {"negative row", {0, -3}},
        {"half a pair", {1, 1, 2}},
    };
    for (const auto& [what, units] : cases) {
        SCOPED_TRACE(what);
        build({0, 0});  // a mesh is standing, so an empty result must come from the bad call
        ASSERT_EQ(plugin().getVertexCount(), 4);
        // One bad cell spoils the whole list, even after a good one. With both counts at 0, fetch
        // still passes its slack, so a stray write would show.
        const Mesh mesh = build(units);
        EXPECT_EQ(plugin().getVertexCount(), 0);
        EXPECT_EQ(plugin().getIndexCount(), 0);
        EXPECT_TRUE(mesh.vertices.empty());
    }
}

TEST(GeometryPlugin, RawEntryPointsSurviveNullPointers) {
    const NativePlugin library(GeometryPlugin::kName);
    // The raw call takes the number of cells, not of integers: the pair {2, 2} below is passed
    // with a count of 1.
    auto* makeMesh = library.function<void(const int32_t*, int32_t)>("makeMesh");
    auto* vertexCount = library.function<int32_t()>("getVertexCount");
    auto* getMesh = library.function<void(float*, int32_t*, float)>("getMesh");
    ASSERT_TRUE(makeMesh && vertexCount && getMesh);

    // A null list with a count above zero must leave an empty mesh and not be read.
    makeMesh(nullptr, 3);
    EXPECT_EQ(vertexCount(), 0);

    const int32_t cell[] = {2, 2};
    makeMesh(cell, 1);
    ASSERT_EQ(vertexCount(), 4);
    std::vector<float> vertices(12, kFloatSentinel);
    std::vector<int32_t> indices(6, kIndexSentinel);
    // If either pointer is null, the other array must stay untouched too; a half-filled pair would
    // fail the checks below.
    getMesh(nullptr, indices.data(), kCell);
    getMesh(vertices.data(), nullptr, kCell);
    EXPECT_EQ(vertices, std::vector<float>(12, kFloatSentinel));
    EXPECT_EQ(indices, std::vector<int32_t>(6, kIndexSentinel));
}

TEST(GeometryPlugin, WrapperRefusesShortArraysAndBadCellSizes) {
    ASSERT_TRUE(plugin().available());
    // Two cells need 8 * 3 = 24 floats and 12 indices. The first case offers 23 floats; the others
    // have enough room and fail on the cell size alone.
    plugin().makeMesh(std::vector<int32_t>{1, 1, 2, 2});
    const std::vector<std::pair<const char*, std::pair<std::size_t, float>>> cases = {
        {"one vertex float short", {23, kCell}}, {"zero size", {24, 0.0f}},
        {"negative size", {24, -kCell}},         {"NaN size", {24, std::nanf("")}},
        {"infinite size", {24, INFINITY}},
    };
    for (const auto& [what, setup] : cases) {
        SCOPED_TRACE(what);
        // A new capture for each case, so that the count of one error belongs to this call only.
        platform::log::Capture capture;
        std::vector<float> vertices(setup.first, kFloatSentinel);
        std::vector<int32_t> indices(12, kIndexSentinel);
        plugin().getMesh(vertices, indices, setup.second);
        EXPECT_EQ(capture.count(LogSeverity::Error, "geometry"), 1);
        EXPECT_EQ(vertices, std::vector<float>(setup.first, kFloatSentinel));
        EXPECT_EQ(indices, std::vector<int32_t>(12, kIndexSentinel));
    }
    platform::log::Capture capture;
    std::vector<float> vertices(24);
    // The floats fit this time and the index array is one short, so each array's length has to be
    // checked on its own.
    std::vector<int32_t> indices(11, kIndexSentinel);
    plugin().getMesh(vertices, indices, kCell);
    EXPECT_EQ(capture.count(LogSeverity::Error, "too small"), 1);
    EXPECT_EQ(indices, std::vector<int32_t>(11, kIndexSentinel));
}
