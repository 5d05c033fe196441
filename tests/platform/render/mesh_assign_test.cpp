// Refilling a mesh in place, as a view cone does every frame: the setters' checks and results, with the
// mesh's own storage reused.
#include <gtest/gtest.h>

#include <vector>

#include "platform/log/Log.h"
#include "platform/render/Mesh.h"

namespace platform {
namespace {

TEST(MeshAssign, RefillsInPlaceWithTheSettersResults) {
    auto mesh = Mesh::create("fan");
    const std::vector<Vec3> four{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}};
    // Positions go in first, because triangles and per-vertex arrays are checked against the
    // vertex count.
    mesh->assignVertices(four);
    mesh->assignTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    mesh->assignUv(std::vector<Vec2>(4, Vec2(1, 0)));
    mesh->recalculateNormals();
    // Taken after the first fill. Equal addresses later mean that the refill allocated no new
    // array.
    const Vec3* storage = mesh->vertices().data();
    const Vec3* normals = mesh->normals().data();
    // Four positions again, so the uv array still fits and is kept. The bounds must follow the new
    // positions.
    mesh->assignVertices(std::vector<Vec3>{{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}});
    mesh->recalculateNormals();
    EXPECT_EQ(mesh->vertices().data(), storage) << "the same count reuses the storage";
    EXPECT_EQ(mesh->normals().data(), normals);
    EXPECT_EQ(mesh->uv().size(), 4u) << "per-vertex arrays of the same count stay";
    EXPECT_EQ(mesh->bounds().max(), Vec3(2, 0, 2));
    // With three vertices a uv array of four no longer matches, so it is dropped and not cut to
    // length.
    mesh->assignVertices(std::vector<Vec3>(four.begin(), four.begin() + 3));
    EXPECT_TRUE(mesh->uv().empty()) << "a new count drops the arrays of the old one";
}

TEST(MeshAssign, BadValuesAreRefusedAndKeepTheOldOnes) {
    log::Capture log;
    auto mesh = Mesh::create("fan");
    mesh->assignVertices(std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}});
    mesh->assignTriangles(std::vector<std::uint32_t>{0, 1, 2});
    mesh->assignUv(std::vector<Vec2>(3, Vec2(1, 0)));
    // Three refusals, each with its own error: index 5 with only three vertices, two indices that
    // make no whole triangle, and two uv values for three vertices. The earlier arrays must come
    // through untouched.
    mesh->assignTriangles(std::vector<std::uint32_t>{0, 1, 5});
    mesh->assignTriangles(std::vector<std::uint32_t>{0, 1});
    mesh->assignUv(std::vector<Vec2>(2, Vec2(0, 0)));
    EXPECT_EQ(mesh->triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh->uv(), std::vector<Vec2>(3, Vec2(1, 0)));
    EXPECT_EQ(log.count(LogSeverity::Error), 3);
}

TEST(MeshAssign, TheSecondUvSetAndTheNormalsRefillAsTheFirstUvSetDoes) {
    log::Capture log;
    auto mesh = Mesh::create("tuft");
    mesh->assignVertices(std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}, {1, 0, 0}});
    mesh->assignUv2(std::vector<Vec2>(3, Vec2(0.5f, 0.5f)));
    mesh->assignNormals(std::vector<Vec3>(3, Vec3(0, 0, -1)));
    const Vec2* storage = mesh->uv2().data();
    // Same length, so the values are copied into the array that is already there.
    mesh->assignUv2(std::vector<Vec2>(3, Vec2(0.25f, 0.25f)));
    EXPECT_EQ(mesh->uv2().data(), storage);
    EXPECT_EQ(mesh->uv2()[2], Vec2(0.25f, 0.25f));
    // One array is too short and the other too long for three vertices. Both are refused, because
    // the length must match exactly.
    mesh->assignUv2(std::vector<Vec2>(2, Vec2(0, 0)));
    mesh->assignNormals(std::vector<Vec3>(4, Vec3(0, 1, 0)));
    EXPECT_EQ(mesh->uv2().size(), 3u);
    EXPECT_EQ(mesh->normals(), std::vector<Vec3>(3, Vec3(0, 0, -1)));
    EXPECT_EQ(log.count(LogSeverity::Error), 2);
}

TEST(MeshAssign, SwappingHandsTheOldArraysBackAndARefusedArrayStaysWithTheCaller) {
    log::Capture log;
    auto mesh = Mesh::create("quadrant");
    mesh->assignVertices(std::vector<Vec3>{{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    mesh->assignTriangles(std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3});
    std::vector<Vec3> vertices{{0, 0, 0}, {0, 0, 2}, {2, 0, 2}};
    std::vector<Vec2> uv(3, Vec2(1, 1));
    std::vector<std::uint32_t> triangles{0, 1, 2};
    // The old triangles use index 3, which the three new vertices do not have, so they are emptied
    // before the vertex count shrinks.
    mesh->assignTriangles({});
    // The swap order matters: the mesh must have its three vertices before the uv and triangle
    // arrays are checked against them.
    mesh->swapVertices(vertices);
    mesh->swapUv(uv);
    mesh->swapTriangles(triangles);
    EXPECT_EQ(vertices.size(), 4u) << "the old positions come back";
    // The mesh had no uv, so the caller gets an empty array back. A swap returns what the mesh
    // held, and the caller can fill that storage again.
    EXPECT_TRUE(uv.empty());
    EXPECT_EQ(mesh->uv().size(), 3u);
    EXPECT_EQ(mesh->triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(mesh->bounds().max(), Vec3(2, 0, 2));

    std::vector<Vec3> normals(2, Vec3(0, 1, 0));
    std::vector<std::uint32_t> beyond{0, 1, 7};
    // Two normals for three vertices and an index of 7 are both refused. A refused swap exchanges
    // nothing: the caller's arrays keep their sizes, the mesh keeps its triangles, and each
    // attempt logs one error.
    mesh->swapNormals(normals);
    mesh->swapTriangles(beyond);
    EXPECT_EQ(normals.size(), 2u);
    EXPECT_EQ(beyond.size(), 3u);
    EXPECT_EQ(mesh->triangles(), (std::vector<std::uint32_t>{0, 1, 2}));
    EXPECT_EQ(log.count(LogSeverity::Error), 2);
}

}  // namespace
}  // namespace platform
