/*
 * Checks the rules that keep a mesh consistent: bounds follow the vertices, triangles may only use
 * existing vertices, and per-vertex arrays match the vertex count. Most tests start from the same
 * four-corner quad, make one change, and look at the arrays and at the errors logged. A refused
 * call leaves the old data, while a new vertex count drops whatever depended on the old one.
 */
#include "platform/render/Mesh.h"

#include <gtest/gtest.h>

#include "platform/log/Log.h"

namespace platform {
namespace {

// A unit quad on the ground, facing up (corners clockwise seen from above).
std::shared_ptr<Mesh> groundQuad() {
    auto mesh = Mesh::create("quad");
    // The first triangle's edges are (0, 0, 1) and (1, 0, 1); their cross product is (0, 1, 0), so
    // this order of corners faces up.
    mesh->setVertices({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

TEST(Mesh, RecalculatedNormalsOfAnUpFacingQuadPointUp) {
    auto mesh = groundQuad();
    mesh->recalculateNormals();
    ASSERT_EQ(mesh->normals().size(), 4u);
    for (const Vec3& n : mesh->normals()) EXPECT_EQ(n, Vec3::up());
}

TEST(Mesh, BoundsFollowTheVertices) {
    auto mesh = groundQuad();
    EXPECT_EQ(mesh->bounds().min(), Vec3(0, 0, 0));
    EXPECT_EQ(mesh->bounds().max(), Vec3(1, 0, 1));
    mesh->clear();
    // An empty mesh has bounds of size zero and does not keep the old box.
    EXPECT_EQ(mesh->bounds().size(), Vec3::zero());
    EXPECT_EQ(mesh->vertexCount(), 0);
    EXPECT_EQ(mesh->triangleIndexCount(), 0);
}

TEST(Mesh, BadTrianglesAreRefusedAndKeepTheOldOnes) {
    struct Case {
        const char* what;
        std::vector<std::uint32_t> indices;
        int subMesh;
    };
    // The quad has vertices 0 to 3, so 4 is the first index out of range. A mesh starts with one
    // sub-mesh, which makes number 1 missing.
    const Case cases[] = {
        {"not a multiple of 3", {0, 1}, 0},
        {"index beyond the vertices", {0, 1, 4}, 0},
        {"missing sub-mesh", {0, 1, 2}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh quad for each case, so an index list wrongly accepted in one cannot affect the
        // next.
        auto mesh = groundQuad();
        log::Capture capture;
        mesh->setTriangles(c.indices, c.subMesh);
        EXPECT_EQ(capture.count(LogSeverity::Error), 1);
        EXPECT_EQ(mesh->triangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    }
}

TEST(Mesh, PerVertexArraysMustMatchTheVertexCount) {
    auto mesh = groundQuad();
    log::Capture capture;
    mesh->setUv({{0, 0}, {1, 1}});
    EXPECT_EQ(capture.count(LogSeverity::Error, "uv"), 1);
    EXPECT_TRUE(mesh->uv().empty());
    mesh->setUv2(std::vector<Vec2>(4, Vec2(0.25f, 0)));
    mesh->setColors(std::vector<Color>(4, Color::red()));
    EXPECT_EQ(mesh->uv2().size(), 4u);
    // New vertices of another count leave nothing stale behind.
    mesh->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    EXPECT_TRUE(mesh->uv2().empty());
    EXPECT_TRUE(mesh->colors().empty());
    // The triangles go too, since their index 3 would point past the three new vertices.
    EXPECT_EQ(mesh->triangleIndexCount(), 0);
}

TEST(Mesh, LargeMeshesUse32BitIndices) {
    auto mesh = Mesh::create();
    // More than the 65536 vertices that 16 bits can address. Cut to 16 bits, index 69999 would
    // become 4463.
    std::vector<Vec3> vertices(70000);
    mesh->setVertices(vertices);
    mesh->setTriangles({0, 69998, 69999});
    EXPECT_EQ(mesh->triangles()[2], 69999u);
}

TEST(Mesh, SubMeshesKeepTheirOwnTriangles) {
    auto mesh = groundQuad();
    mesh->setSubMeshCount(2);
    // Filled in reverse on purpose: allTriangles joins the lists by sub-mesh number and not in the
    // order of the calls.
    mesh->setTriangles({0, 2, 3}, 1);
    mesh->setTriangles({0, 1, 2}, 0);
    EXPECT_EQ(mesh->allTriangles(), (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3}));
    const auto before = mesh->version();
    // Removing a sub-mesh drops its three indices, 6 to 3, and must raise the version, which is
    // how a change to the mesh can be noticed.
    mesh->setSubMeshCount(1);
    EXPECT_GT(mesh->version(), before);
    EXPECT_EQ(mesh->triangleIndexCount(), 3);
}

}  // namespace
}  // namespace platform
