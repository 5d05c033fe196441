/*
 * Checks the shapes that remove grass from a level field, first by their own inside tests and then
 * by what they leave in a built field. The band and the polygon are tested as plain geometry. The
 * lake, circle and rectangle are placed under the root that MakeField hands to a callback, and the
 * result is read back as the number of cells left in a leaf. A leaf is 0.4 units wide and holds 4
 * by 4 cells of 0.1, so 16 means untouched and 0 means fully cut.
 */
#include <gtest/gtest.h>

#include <vector>

#include "level/CircleCarve.h"
#include "level/Field.h"
#include "level/GamePath.h"
#include "level/GrassBlock.h"
#include "level/Lake.h"
#include "level/RectDomain.h"
#include "level/RectangleCarve.h"
#include "platform/object/Object.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "tests/level/FieldWorld.h"

namespace {

using Kivo::Lake;
using Kivo::RectDomain;
using platform::Vec3;

TEST(RectDomainTest, IsTheOpenBandAroundTheSegmentWithoutCaps) {
    // The last argument is half the width: the band runs over x -1..1 and z 0..10, and points
    // right on its border are outside.
    const RectDomain domain(Vec3(0, 0, 0), Vec3(0, 0, 10), 1);
    struct Case {
        float x, z;
        bool inside;
    };
    for (const Case& c : {Case{0, 5, true}, Case{0.99f, 9.99f, true}, Case{-0.99f, 0.01f, true},
                          Case{1.01f, 5, false}, Case{0, -0.01f, false}, Case{0, 10.01f, false},
                          Case{1, 5, false}, Case{0, 0, false}, Case{-1, 10, false}}) {
        EXPECT_EQ(domain.Contains(c.x, c.z), c.inside) << c.x << ", " << c.z;
        EXPECT_EQ(domain.Intersect(c.x, c.z, 0), c.inside) << "radius 0 is the same test";
    }
    // A radius moves the border outward, at the long side and at the start alike: 1.4 is within 1
    // + 0.5, 1.6 is not, and 0.4 before the start is within 0.5.
    EXPECT_TRUE(domain.Intersect(1.4f, 5, 0.5f));
    EXPECT_FALSE(domain.Intersect(1.6f, 5, 0.5f));
    EXPECT_TRUE(domain.Intersect(0, -0.4f, 0.5f));
}

TEST(RectDomainTest, FollowsATurnedSegment) {
    const RectDomain domain(Vec3(0, 0, 0), Vec3(4, 0, 4), 0.5f);
    EXPECT_TRUE(domain.Contains(2, 2));
    // The distance from the diagonal is |x - z| / sqrt(2): this point gives 0.35, inside the half
    // width of 0.5, and (2, 3) gives 0.71, outside. The last point is on the line but before its
    // start.
    EXPECT_TRUE(domain.Contains(2.3f, 1.8f));
    EXPECT_FALSE(domain.Contains(2, 3));
    EXPECT_FALSE(domain.Contains(-0.1f, -0.1f));
}

TEST(RectDomainTest, ADegenerateSegmentIsAnEmptyDomain) {
    // Equal ends give no direction to measure along, so even a radius of 100 round the very same
    // point finds nothing.
    const RectDomain domain(Vec3(1, 0, 1), Vec3(1, 0, 1), 0.5f);
    EXPECT_TRUE(domain.Empty());
    EXPECT_FALSE(domain.Contains(1, 1));
    EXPECT_FALSE(domain.Intersect(1, 1, 100));
}

TEST(LakeTest, PointInPolygonCountsTheLowerEndOfAnEdgeOutsideAndTheUpperEndAsACrossing) {
    // Lower and upper mean z here. Counting an edge's upper end but not its lower one lets a ray
    // through a corner shared by two stacked edges meet one of them, not both or neither.
    const std::vector<Vec3> square{{0, 0, 0}, {0, 0, 2}, {2, 0, 2}, {2, 0, 0}};
    EXPECT_TRUE(Lake::IsPointInPolygon(square, {1, 0, 1}));
    EXPECT_FALSE(Lake::IsPointInPolygon(square, {3, 0, 1}));
    EXPECT_FALSE(Lake::IsPointInPolygon(square, {1, 0, 0})) << "on the lower edge";
    EXPECT_TRUE(Lake::IsPointInPolygon(square, {1, 0, 2})) << "on the upper edge";
    EXPECT_FALSE(Lake::IsPointInPolygon({}, {0, 0, 0}));
    EXPECT_FALSE(Lake::IsPointInPolygon({{0, 0, 0}}, {0, 0, 0}));
    EXPECT_FALSE(Lake::IsPointInPolygon({{0, 0, 0}, {0, 0, 1}}, {-1, 0, 0.5f}));
}

class LakeWorld : public level_test::FieldWorld {
protected:
    // A lake at `at` whose path (a child at the lake's place) has these offsets.
    Lake& MakeLake(platform::Object& parent, Vec3 at, std::vector<Vec3> outline) {
        platform::Object* o = platform::Object::create("Lake", &parent);
        o->transform().setPosition(at);
        platform::Object* pathObject = platform::Object::create("Path", o);
        auto* path = pathObject->addComponent<Kivo::GamePath>();
        path->editor_points = std::move(outline);
        auto* lake = o->addComponent<Lake>();
        // Keeps the lake active after carving so its water can be looked at; the circle further
        // down leaves its settings alone and ends up inactive.
        lake->disableAfterCarve = false;
        lake->path = platform::Ref<Kivo::GamePath>(path);
        lake->meshFilter = platform::Ref<platform::MeshFilter>(o->addComponent<platform::MeshFilter>());
        platform::Object* block = platform::Object::create("Block", o);
        lake->blockFilter = platform::Ref<platform::MeshFilter>(block->addComponent<platform::MeshFilter>());
        lake->lineRender = platform::Ref<platform::LineRenderer>(o->addComponent<platform::LineRenderer>());
        return *lake;
    }
};

TEST_F(LakeWorld, DrawsItsWaterFromTheOutlineAndCutsTheGrassUnderIt) {
    Lake* lake = nullptr;
    Kivo::Field& field = MakeField(1, [&](platform::Object& root) {
        lake = &MakeLake(root, {1, 0, 1},
                         {{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    });
    ASSERT_EQ(field.Lakes().size(), 1u);
    EXPECT_TRUE(lake->object().activeSelf()) << "the water stays";
    EXPECT_FLOAT_EQ(lake->transform().localPosition().y, 0.01f);

    const auto water = lake->meshFilter->sharedMesh();
    ASSERT_NE(water, nullptr);
    // Four outline points make two triangles, hence six indices.
    EXPECT_EQ(water->vertexCount(), 4);
    EXPECT_EQ(water->triangleIndexCount(), 6);
    EXPECT_EQ(lake->blockFilter->sharedMesh(), water);
    // A 15 by 15 square centred on the lake: the corner (-0.5, -0.5) of a lake at (1, 1).
    EXPECT_NEAR(water->uv()[0].x, (-0.5f - (1 - 7.5f)) / 15, 1e-6f);

    // Outline: points 1, 2, 3, 0, 1, 2.
    ASSERT_EQ(lake->lineRender->positionCount(), 6);
    // Positions are in the lake's own space. The two repeated points close the loop and lay the
    // last segment over the first.
    EXPECT_EQ(lake->lineRender->getPosition(0), Vec3(-0.5f, 0, 0.5f));
    EXPECT_EQ(lake->lineRender->getPosition(3), Vec3(-0.5f, 0, -0.5f));
    EXPECT_EQ(lake->lineRender->getPosition(5), Vec3(0.5f, 0, 0.5f));

    // Contains takes world points, and this lake covers 0.5..1.5 in x and z. The leaf at 0.8..1.2
    // is therefore bare, and the one starting at x 1.6 is whole.
    EXPECT_TRUE(lake->Contains({1.2f, 0, 0.8f}));
    EXPECT_FALSE(lake->Contains({1.7f, 0, 1}));
    EXPECT_EQ(LeafAt(field, 1.1f, 1.1f)->Units().size(), 0u);
    EXPECT_EQ(LeafAt(field, 1.7f, 1.1f)->Units().size(), 16u);
}

TEST_F(LakeWorld, APathOfFewerThanThreePointsHasNoWater) {
    platform::Object* holder = platform::Object::create("Holder");
    Lake& lake = MakeLake(*holder, {0, 0, 0}, {{0, 0, 0}, {1, 0, 0}});
    lake.meshFilter->setMesh(platform::Mesh::create("old"));
    lake.UpdateMeshDisplay();
    EXPECT_EQ(lake.meshFilter->sharedMesh(), nullptr);
    EXPECT_FALSE(lake.Contains({0.5f, 0, 0}));
}

using CarveShapes = level_test::FieldWorld;

TEST_F(CarveShapes, ACircleCutsByGroundDistanceWhateverTheHeightThenGoesAway) {
    platform::Object* circle = nullptr;
    Kivo::Field& field = MakeField(1, [&](platform::Object& root) {
        circle = platform::Object::create("Circle", &root);
        circle->transform().setPosition({0, 0.3f, 0});
        circle->addComponent<Kivo::CircleCarve>();
    });
    EXPECT_FALSE(circle->activeSelf());
    const Kivo::CircleCarve& shape = *circle->getComponent<Kivo::CircleCarve>();
    // 0.36 + 0.6241 = 0.98 is under the squared radius of 1 and 0.36 + 0.6561 = 1.02 is over it.
    // The point's height of 5 against the circle's 0.3 plays no part.
    EXPECT_TRUE(shape.Contains({0.6f, 5, 0.79f}));
    EXPECT_FALSE(shape.Contains({0.6f, 0, 0.81f}));
    // Of the leaf at x 0.8..1.2, z 0..0.4, the 4 cells at x 0.85 and 3 at x 0.95 lie within 1.
    EXPECT_EQ(LeafAt(field, 0.95f, 0.25f)->Units().size(), 16u - 7u);
    EXPECT_EQ(LeafAt(field, 0.05f, 0.05f)->Units().size(), 0u);
    EXPECT_EQ(LeafAt(field, 1.25f, 0.05f)->Units().size(), 16u);
    EXPECT_TRUE(level_test::WalkableFaults(field).empty());
}

TEST_F(CarveShapes, ARectangleIsTurnedByItsYawAndSizedByItsScaleXAndY) {
    Kivo::Field& field = MakeField(2, [&](platform::Object& root) {
        platform::Object* rect = platform::Object::create("Arena", &root);
        rect->transform().setPosition({0, 0, 6});
        rect->transform().setEulerAngles({0, 90, 0});
        rect->transform().setLocalScale({1.2f, 4.4f, 1});  // 1.2 wide, 4.4 deep, turned to lie along x
        rect->addComponent<Kivo::RectangleCarve>();
    });
    // It spans x -2.2..2.2 and z 5.4..6.6.
    EXPECT_EQ(LeafAt(field, 1.7f, 6.1f)->Units().size(), 0u);
    EXPECT_EQ(LeafAt(field, -1.9f, 5.7f)->Units().size(), 0u);
    EXPECT_EQ(LeafAt(field, 2.3f, 6.1f)->Units().size(), 8u) << "the cells at x 2.25 and 2.35 stay";
    // Unturned, the shape would reach from z 3.8 to 8.2 at this x and cut the leaf, so the full
    // count shows that the yaw is used.
    EXPECT_EQ(LeafAt(field, 0.1f, 7.3f)->Units().size(), 16u) << "1.3 from the centre along z";
    EXPECT_TRUE(level_test::WalkableFaults(field).empty());
}

}  // namespace
