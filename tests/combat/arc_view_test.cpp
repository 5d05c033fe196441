#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "combat/ArcView.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::ArcView;
using platform::Vec2;
using platform::Vec3;

constexpr int kBaby = 10;
constexpr int kBlock = 17;
constexpr int kCorpse = 23;
constexpr int kGlass = 30;

// A guard's cone as the levels set it up (radius 5, 15 steps over 45 degrees, so fan ray i points at
// -22.5 + 3i degrees), raised off the ground, turned and away from the origin so that world and local
// space differ. Fixtures are placed in the cone's frame: x to its right, z ahead, y a world height.
class ArcViewTest : public platform::test::EngineTest {
protected:
    static constexpr float kYaw = 30.0f;
    const Vec3 kConeAt{1.0f, 0.6f, -2.0f};

    ArcViewTest() {
        platform::Object* o = platform::Object::create("Cone");
        o->transform().setPositionAndRotation(kConeAt, platform::Quat::euler(0, kYaw, 0));
        cone = o->addComponent<ArcView>();
        cone->hitLayer = platform::LayerMask::fromLayers({kBaby, kBlock, kCorpse});
        cone->wallLayer = platform::LayerMask::fromLayers({kBlock});
        platform::Object* drawing = platform::Object::create("ConeMesh", o);
        drawing->transform().setLocalPosition(Vec3(0, 0.02f, 0));
        filter = drawing->addComponent<platform::MeshFilter>();
        render = drawing->addComponent<platform::MeshRenderer>();
        render->setSharedMaterial(shared);
        cone->viewRender = render;
    }

    Vec3 ahead(float x, float z, float y) const {
        const platform::Transform& t = cone->transform();
        Vec3 p = kConeAt + t.right() * x + t.forward() * z;
        p.y = y;
        return p;
    }
    // At `degrees` from the cone's middle (negative: to its left), `distance` out.
    Vec3 bearing(float degrees, float distance, float y) const {
        const float r = degrees * platform::mathf::kDeg2Rad;
        return ahead(distance * std::sin(r), distance * std::cos(r), y);
    }
    platform::Object* box(const std::string& name, int layer, Vec3 center, Vec3 size) {
        platform::Object* o = platform::Object::create(name);
        o->setLayer(layer);
        o->transform().setPositionAndRotation(center, cone->transform().rotation());
        o->addComponent<platform::BoxCollider>()->setSize(size);
        return o;
    }
    // A slim standing figure, 0.6 tall.
    platform::Object* figure(const std::string& name, int layer, Vec3 foot, float width = 0.06f) {
        return box(name, layer, foot + Vec3(0, 0.3f, 0), Vec3(width, 0.6f, width));
    }
    // A wall across the view from the cone's local x0 to x1, its near face at z, as tall as the cone.
    platform::Object* wall(float x0, float x1, float z) {
        return box("Wall", kBlock, ahead((x0 + x1) / 2.0f, z + 0.1f, 0.6f), Vec3(x1 - x0, 1.2f, 0.2f));
    }

    std::shared_ptr<platform::Mesh> drawn() const { return filter->sharedMesh(); }
    // The angle of a drawn vertex in the cone's local space, from its middle.
    static float localAngle(Vec3 v) { return std::atan2(v.x, v.z) * platform::mathf::kRad2Deg; }

    std::shared_ptr<platform::Material> shared = platform::Material::create(platform::Shader::find("unlit"));
    ArcView* cone = nullptr;
    platform::MeshFilter* filter = nullptr;
    platform::MeshRenderer* render = nullptr;
};

// ---- sight query ----

TEST_F(ArcViewTest, TheFirstBabyOrCorpseInRayOrderIsSeenNotTheNearest) {
    platform::Object* corpse = figure("Corpse", kCorpse, bearing(-16.5f, 4.0f, 0));
    platform::Object* baby = figure("Baby", kBaby, bearing(13.5f, 1.5f, 0));
    EXPECT_EQ(cone->InSideByRay(), corpse) << "left to right, whatever the distance";
    corpse->setActive(false);
    EXPECT_EQ(cone->InSideByRay(), baby);
    baby->setLayer(kBlock);
    EXPECT_EQ(cone->InSideByRay(), nullptr) << "a block is hit, but it is no answer";
}

struct BlockerCase {
    const char* what;
    int layer;
    float nearZ;  // the obstacle's near face, ahead of the cone
    float top;    // its height
    bool seen;
    friend void PrintTo(const BlockerCase& c, std::ostream* os) { *os << c.what; }
};

class SightBlockers : public ArcViewTest, public testing::WithParamInterface<BlockerCase> {};

// The cone hangs at 0.6, yet its sight rays leave from height 0.05 under it and climb 0.05 per unit.
TEST_P(SightBlockers, ABabyBehindAnObstacle) {
    const BlockerCase& c = GetParam();
    platform::Object* baby = figure("Baby", kBaby, bearing(0, 4.0f, 0), 0.3f);
    box("Obstacle", c.layer, ahead(0, c.nearZ + 0.1f, c.top / 2.0f), Vec3(4.0f, c.top, 0.2f));
    EXPECT_EQ(cone->InSideByRay(), c.seen ? baby : nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    ArcView, SightBlockers,
    testing::Values(
        BlockerCase{"a wall on a layer of hitLayer ends the ray", kBlock, 2.0f, 1.0f, false},
        BlockerCase{"see-through glass is not on hitLayer", kGlass, 2.0f, 1.0f, true},
        BlockerCase{"a low block near the guard reaches above the rays", kBlock, 0.4f, 0.08f, false},
        BlockerCase{"the same block further off is passed over", kBlock, 1.4f, 0.08f, true},
        BlockerCase{"a sliver below the start height is passed over", kBlock, 0.4f, 0.04f, true}));

struct EdgeCase {
    float degrees;
    bool seen;
    friend void PrintTo(const EdgeCase& c, std::ostream* os) { *os << c.degrees << " degrees"; }
};

class SightEdges : public ArcViewTest, public testing::WithParamInterface<EdgeCase> {};

// n rays for n steps: the left edge is cast, the right edge (i = n) never is.
TEST_P(SightEdges, ASlimBabyAtTheSectorsEdges) {
    platform::Object* baby = figure("Baby", kBaby, bearing(GetParam().degrees, 3.0f, 0));
    EXPECT_EQ(cone->InSideByRay(), GetParam().seen ? baby : nullptr);
}

INSTANTIATE_TEST_SUITE_P(ArcView, SightEdges,
                         testing::Values(EdgeCase{-22.5f, true}, EdgeCase{19.5f, true},
                                         EdgeCase{22.5f, false}));

class NoSteps : public ArcViewTest, public testing::WithParamInterface<std::int32_t> {};

TEST_P(NoSteps, SeeNothingAndDrawNothing) {
    platform::log::Capture log;
    cone->n = GetParam();
    figure("Baby", kBaby, bearing(0, 2.0f, 0), 1.0f);
    EXPECT_EQ(cone->InSideByRay(), nullptr);

    world.step();
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "n > 0"), 1);
    ASSERT_TRUE(drawn());
    EXPECT_EQ(drawn()->vertexCount(), 1) << "only the origin";
    EXPECT_EQ(drawn()->triangleIndexCount(), 0);

    platform::MeshFilter* own = cone->object().addComponent<platform::MeshFilter>();
    cone->SetData(3.0f, 60.0f);
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "n <= 0"), 1);
    ASSERT_TRUE(own->sharedMesh());
    EXPECT_EQ(own->sharedMesh()->vertexCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(ArcView, NoSteps, testing::Values(0, -3));

// ---- drawn sector ----

TEST_F(ArcViewTest, WithoutWallsTheDrawingIsAPlainFan) {
    world.step();
    const auto mesh = drawn();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 17) << "the origin and n + 1 outline points";
    EXPECT_EQ(mesh->vertices()[0], Vec3::zero());
    EXPECT_EQ(mesh->uv()[0], Vec2(0, 0));
    for (int k = 0; k <= 15; ++k) {
        const Vec3 v = mesh->vertices()[k + 1];
        EXPECT_NEAR(localAngle(v), -22.5f + 3.0f * static_cast<float>(k), 1e-3f) << k;
        EXPECT_NEAR(v.magnitude(), 5.0f, 1e-4f) << k;
        EXPECT_NEAR(v.y, 0.0f, 1e-5f) << k;
        EXPECT_NEAR(mesh->uv()[k + 1].x, 1.0f, 1e-5f) << k;
    }
    ASSERT_EQ(mesh->triangleIndexCount(), 45);
    for (std::uint32_t k = 0; k < 15; ++k) {
        const std::vector<std::uint32_t> triangle(mesh->triangles().begin() + 3 * k,
                                                  mesh->triangles().begin() + 3 * k + 3);
        EXPECT_EQ(triangle, (std::vector<std::uint32_t>{0, k + 1, k + 2}));
    }
    EXPECT_NEAR(mesh->normals()[0].y, 1.0f, 1e-5f) << "normals are recomputed";

    world.step();
    EXPECT_EQ(drawn(), mesh) << "one mesh, rebuilt in place";
}

// A wall covering fan rays 0 to 7 (to -1.5 degrees) with its near face at z; rays 8 to 15 run to the
// full radius. Checks that outline and the edge search's points between rays 7 and 8, and returns those.
std::vector<Vec3> ExpectWallThenOpen(const platform::Mesh& mesh, float wallZ, int edgePoints) {
    EXPECT_EQ(mesh.vertexCount(), 17 + edgePoints);
    EXPECT_EQ(mesh.triangleIndexCount(), 3 * (15 + edgePoints));
    if (mesh.vertexCount() != 17 + edgePoints) return {};
    const std::vector<Vec3>& v = mesh.vertices();
    for (int k = 0; k <= 7; ++k) EXPECT_NEAR(v[k + 1].z, wallZ, 1e-3f) << "ray " << k << " ends on the wall";
    for (int k = 8; k <= 15; ++k) EXPECT_NEAR(v[k + 1 + edgePoints].magnitude(), 5.0f, 1e-4f) << "ray " << k;
    for (int k = 1; k < mesh.vertexCount(); ++k) {
        EXPECT_NEAR(mesh.uv()[k].x, v[k].magnitude() / 5.0f, 1e-4f) << "distance over radius at " << k;
    }
    return {v.begin() + 9, v.begin() + 9 + edgePoints};
}

// 0.9 and 5 differ by more than edgeDstAccpect, so every bisection step counts as past the edge: pointA is
// never set and left out, and pointB is the last probe, 3 / 32 degrees past ray 7, still on the wall.
TEST_F(ArcViewTest, AJumpOfMoreThanTheThresholdAddsOnlyTheProbeNearestTheFirstRay) {
    wall(-3.0f, 0.0f, 0.9f);
    world.step();
    const std::vector<Vec3> edge = ExpectWallThenOpen(*drawn(), 0.9f, 1);
    ASSERT_EQ(edge.size(), 1u);
    EXPECT_NEAR(localAngle(edge[0]), -1.5f + 3.0f / 32.0f, 1e-3f);
    EXPECT_NEAR(edge[0].z, 0.9f, 1e-3f);
}

TEST_F(ArcViewTest, ASmallerJumpFindsTheWallSideAndTheOpenSide) {
    wall(-3.0f, -0.035f, 2.0f);
    world.step();
    const std::vector<Vec3> edge = ExpectWallThenOpen(*drawn(), 2.0f, 2);
    ASSERT_EQ(edge.size(), 2u);
    EXPECT_NEAR(edge[0].z, 2.1f, 0.1f) << "pointA on the wall, its face or its end";
    EXPECT_NEAR(edge[1].magnitude(), 5.0f, 1e-4f) << "pointB in the open";
    EXPECT_GT(localAngle(edge[0]), -1.5f);
    EXPECT_LT(localAngle(edge[0]), localAngle(edge[1]));
    EXPECT_LT(localAngle(edge[1]), 1.5f);
}

TEST_F(ArcViewTest, AnEdgeAtTheLastRayIsNotSearched) {
    wall(0.96f, 3.0f, 2.5f);  // met by ray 15 (22.5 degrees) alone
    world.step();
    ASSERT_EQ(drawn()->vertexCount(), 17);
    EXPECT_NEAR(drawn()->vertices()[15].magnitude(), 5.0f, 1e-4f);
    EXPECT_NEAR(drawn()->vertices()[16].z, 2.5f, 1e-3f);
}

// Something that moves during the frame (here the guard turning to face a wall) shows in that frame's
// drawing.
class TurnTo : public platform::Behaviour {
public:
    explicit TurnTo(platform::Transform& t) : target(t) {}
    void onFrame() override { target.setRotation(platform::Quat::euler(0, 180, 0)); }
    platform::Transform& target;
};

TEST_F(ArcViewTest, TheDrawingFollowsTheFramesMovement) {
    // A wall straight behind the guard, its near face 1 away.
    box("Wall", kBlock, kConeAt + Vec3(0, 0, -1.1f), Vec3(6.0f, 1.2f, 0.2f))
        ->transform()
        .setRotation(platform::Quat::identity());
    world.step();
    EXPECT_EQ(drawn()->vertexCount(), 17);
    EXPECT_NEAR(drawn()->vertices()[8].magnitude(), 5.0f, 1e-4f) << "facing away from the wall";
    platform::Object::create("Guard")->addComponent<TurnTo>(cone->transform());
    world.step();
    ASSERT_EQ(drawn()->vertexCount(), 17);
    for (int k = 1; k <= 16; ++k) {
        EXPECT_LT(drawn()->vertices()[k].magnitude(), 1.1f) << "facing the wall in the same frame, " << k;
    }
}

TEST_F(ArcViewTest, NotRenderKeepsTheLastDrawing) {
    world.step();
    cone->notRender = true;
    wall(-3.0f, 3.0f, 1.0f);
    world.step();
    EXPECT_NEAR(drawn()->vertices()[8].magnitude(), 5.0f, 1e-4f);
}

// ---- colour, visibility, fixed sector ----

TEST_F(ArcViewTest, TheColourStateTintsOnlyThisConesDrawing) {
    cone->activeColor = platform::Color(1, 0, 0, 0.5f);
    cone->normalColor = platform::Color(1, 1, 1, 0.35f);
    cone->SetColorState(true);
    EXPECT_EQ(render->material()->color(), cone->activeColor);
    cone->SetColorState(false);
    EXPECT_EQ(render->material()->color(), cone->normalColor);
    EXPECT_NE(shared->color(), cone->activeColor) << "the shared material is not touched";
}

TEST_F(ArcViewTest, TheDrawingIsShownExactlyWhileTheConeIsEnabled) {
    cone->setEnabled(false);
    EXPECT_FALSE(render->enabled());
    cone->setEnabled(true);
    EXPECT_TRUE(render->enabled());
}

TEST_F(ArcViewTest, SetDataGivesTheConesOwnFilterAFixedSector) {
    cone->transform().setLocalScale(Vec3(2, 2, 2));
    platform::MeshFilter* own = cone->object().addComponent<platform::MeshFilter>();
    cone->SetData(3.0f, 60.0f);
    EXPECT_EQ(cone->Radius(), 3.0f);
    EXPECT_EQ(cone->Angle(), 60.0f);
    ASSERT_EQ(cone->meshFilter.get(), own) << "looked up on first use";
    const auto mesh = own->sharedMesh();
    ASSERT_TRUE(mesh);
    ASSERT_EQ(mesh->vertexCount(), 17) << "n + 1 arc points and the origin";
    for (int i = 0; i <= 15; ++i) {
        const Vec3 v = mesh->vertices()[i];
        EXPECT_NEAR(localAngle(v), -30.0f + 4.0f * static_cast<float>(i), 1e-3f) << i;
        EXPECT_NEAR(v.magnitude(), 1.5f, 1e-5f) << "the radius over the x scale";
    }
    EXPECT_EQ(mesh->vertices()[16], Vec3::zero());
    for (const Vec3& normal : mesh->normals()) EXPECT_EQ(normal, Vec3::up());
    ASSERT_EQ(mesh->triangleIndexCount(), 45);
    EXPECT_EQ(std::vector<std::uint32_t>(mesh->triangles().end() - 3, mesh->triangles().end()),
              (std::vector<std::uint32_t>{14, 15, 16}));
}

TEST_F(ArcViewTest, SetDataWithoutAMeshFilterOnlyStoresTheValues) {
    platform::log::Capture log;
    cone->SetData(3.0f, 60.0f);
    EXPECT_EQ(cone->Radius(), 3.0f);
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "no mesh filter"), 1);
}

}  // namespace
