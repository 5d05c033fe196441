/*
 * Builds each primitive through a table of factory functions and checks its name, size, centre and
 * array lengths, then walks its triangles to confirm that the winding agrees with the normals.
 */
#include "platform/render/Primitives.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(Primitives, EveryTriangleFacesOutwardsAndTheShapesHaveTheirSizes) {
    struct Case {
        const char* name;
        std::shared_ptr<Mesh> (*make)();
        Vec3 size;
    };
    // A quad and a plane lie flat, so their height is 0; a cylinder and a capsule are twice as
    // tall as wide.
    const Case cases[] = {
        {"Cube", primitives::cube, {1, 1, 1}},         {"Quad", primitives::quad, {1, 0, 1}},
        {"Plane", primitives::plane, {10, 0, 10}},     {"Sphere", primitives::sphere, {1, 1, 1}},
        {"Cylinder", primitives::cylinder, {1, 2, 1}}, {"Capsule", primitives::capsule, {1, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto mesh = c.make();
        EXPECT_EQ(mesh->name(), c.name);
        EXPECT_NEAR(mesh->bounds().size().x, c.size.x, 1e-3f);
        EXPECT_NEAR(mesh->bounds().size().y, c.size.y, 1e-3f);
        EXPECT_NEAR(mesh->bounds().size().z, c.size.z, 1e-3f);
        EXPECT_EQ(mesh->bounds().center, Vec3::zero());
        ASSERT_EQ(mesh->normals().size(), mesh->vertices().size());
        ASSERT_EQ(mesh->uv().size(), mesh->vertices().size());
        const auto& v = mesh->vertices();
        const auto& n = mesh->normals();
        const auto& t = mesh->triangles();
        int inward = 0;
        for (std::size_t i = 0; i < t.size(); i += 3) {
            // The cross product of two edges points to the side the triangle faces, and its length
            // is twice the area.
            const Vec3 faceNormal = Vec3::cross(v[t[i + 1]] - v[t[i]], v[t[i + 2]] - v[t[i]]);
            // A triangle with almost no area has no reliable direction, so it is not judged.
            if (faceNormal.magnitude() < 1e-7f) continue;  // the poles' slivers
            // The sum of the corner normals stands for the intended outside. A right angle to it
            // counts as wrong too.
            if (Vec3::dot(faceNormal, n[t[i]] + n[t[i + 1]] + n[t[i + 2]]) <= 0.0f) ++inward;
        }
        EXPECT_EQ(inward, 0);
    }
}

}  // namespace
}  // namespace platform
