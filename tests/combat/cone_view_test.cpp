/*
 * Checks the flat disc mesh that a component rebuilds around a centre transform on each step and
 * hands to the mesh filter on its own object. The tests set the public fields, step the world and
 * read the mesh back, turning its vertices into world space to compare them with the centre. They
 * also cover the two cases with nothing to draw: no centre gives no mesh, and no segments gives a
 * mesh without vertices.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "combat/ConeView.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::ConeView;
using platform::Vec2;
using platform::Vec3;

class ConeViewTest : public platform::test::EngineTest {
protected:
    ConeViewTest() {
        platform::Object* o = platform::Object::create("Disc");
        // The disc stands off the origin and is turned by 90 degrees, so rim points written
        // without conversion into its own space would land in the wrong place.
        o->transform().setPositionAndRotation(Vec3(1, 0, 1), platform::Quat::euler(0, 90, 0));
        filter = o->addComponent<platform::MeshFilter>();
        disc = o->addComponent<ConeView>();
        center = &platform::Object::create("Center")->transform();
        center->setPosition(Vec3(3, 0.5f, 2));
    }

    ConeView* disc = nullptr;
    platform::MeshFilter* filter = nullptr;
    platform::Transform* center = nullptr;
};

TEST_F(ConeViewTest, DrawsADiscAroundTheCentreEachFrame) {
    world.step();
    EXPECT_FALSE(filter->sharedMesh()) << "nothing to draw around yet";

    disc->centerTransform = center;
    world.step();
    const auto mesh = filter->sharedMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 11);
    for (int i = 0; i < 10; ++i) {
        // Ten rim points lie 36 degrees apart at a radius of 3, starting straight ahead. With the
        // centre at (3, 0.5, 2), point 0 is at (3, 0.5, 5) in the world.
        const Vec3 rim = platform::Quat::euler(0, 36.0f * static_cast<float>(i), 0) * Vec3::forward() * 3.0f;
        EXPECT_TRUE(platform::approxEqual(disc->transform().transformPoint(mesh->vertices()[i]),
                                          center->position() + rim, 1e-4f))
            << i;
        EXPECT_EQ(mesh->uv()[i], Vec2(1, 0));
    }
    EXPECT_EQ(mesh->vertices()[10], Vec3::zero()) << "the disc's own origin, not the centre";
    EXPECT_EQ(mesh->uv()[10], Vec2(0, 0));
    for (const Vec3& normal : mesh->normals()) EXPECT_EQ(normal, Vec3::up());
    // One triangle per segment, each made of a rim point, the next rim point and the shared vertex
    // 10, gives 10 * 3 indices.
    ASSERT_EQ(mesh->triangleIndexCount(), 30);
    EXPECT_EQ(std::vector<std::uint32_t>(mesh->triangles().begin(), mesh->triangles().begin() + 3),
              (std::vector<std::uint32_t>{0, 1, 10}));
    EXPECT_EQ(std::vector<std::uint32_t>(mesh->triangles().end() - 3, mesh->triangles().end()),
              (std::vector<std::uint32_t>{9, 0, 10}))
        << "the last segment closes the ring";

    center->setPosition(Vec3(-2, 0, 0));
    world.step();
    // The mesh pointer taken before the move already shows the new rim, so the component has to
    // refill the same mesh and not swap in another.
    EXPECT_TRUE(
        platform::approxEqual(disc->transform().transformPoint(mesh->vertices()[0]), Vec3(-2, 0, 3), 1e-4f))
        << "follows the centre";
}

TEST_F(ConeViewTest, WithoutSegmentsTheDiscStaysEmpty) {
    // Has to exist before the object is activated, because the warning is expected from the
    // activation itself, before any step.
    platform::log::Capture log;
    platform::Object* o = platform::Object::create("Empty");
    o->setActive(false);  // so the content's values are in before creation
    platform::MeshFilter* own = o->addComponent<platform::MeshFilter>();
    ConeView* empty = o->addComponent<ConeView>();
    empty->segements = -2;
    empty->centerTransform = center;
    o->setActive(true);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "at least one segment"), 1);
    world.step();
    ASSERT_TRUE(own->sharedMesh());
    EXPECT_EQ(own->sharedMesh()->vertexCount(), 0);
}

}  // namespace
