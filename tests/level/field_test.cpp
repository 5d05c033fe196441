/*
 * Tests the field from its pure helpers up to a built level. The plain tests cover the rounding of
 * navigation regions and the noise lookup; the fixture tests build a field with MakeField, whose
 * callback adds objects or settings to the level root first. Much of the state is static on Field
 * and GrassUnit, notably grassDisplayUpdated: a navigation request clears it, and the next DoFrame
 * rebuilds the grass meshes and sets it again. Navigation builds stay queued until
 * NavSurface::flushSync.
 */
#include "level/Field.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "combat/Boss.h"
#include "level/GrassBlock.h"
#include "level/GrassNoise.h"
#include "level/GrassUnit.h"
#include "level/GroundTile.h"
#include "level/GroundWalkableSizeController.h"
#include "level/Level.h"
#include "level/NavElement.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavSurface.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "tests/level/FieldWorld.h"

namespace {

using Kivo::Field;
using level_test::FieldWorld;
using platform::Vec2;
using platform::Vec3;

// The Vec2 arguments hold x and z. On x, 0.2 rounds to 0 and moves out to -2.5, while 0.7 rounds
// to 1 and moves out to 3.5. On z, 3.4 gives 3 - 2.5 = 0.5 and 3.9 gives 4 + 2.5 = 6.5.
TEST(FieldNavRegion, RoundsEachEdgeToTheNearestTileAndPushesItTwoAndAHalfTilesOut) {
    const platform::Bounds b = Field::NavRegionBounds(Vec2(0.2f, 3.4f), Vec2(0.7f, 3.9f), 1);
    EXPECT_EQ(b.min(), Vec3(-2.5f, -0.5f, 0.5f));
    EXPECT_EQ(b.max(), Vec3(3.5f, 0.5f, 6.5f));
    // With the game's tiles of 3.2, a squad cut near the start: -1.9 rounds to the tile edge at -3.2.
    const platform::Bounds g = Field::NavRegionBounds(Vec2(-0.4f, -1.9f), Vec2(0.4f, -1.1f), 3.2f);
    // Two and a half tiles of 3.2 are 8. Both x edges round to 0, hence -8 and 8. On z, -1.9 goes
    // to -3.2 and then -11.2, while -1.1 goes to 0 and then 8.
    EXPECT_NEAR(g.min().x, -8.0f, 1e-5f);
    EXPECT_NEAR(g.max().x, 8.0f, 1e-5f);
    EXPECT_NEAR(g.min().z, -11.2f, 1e-5f);
    EXPECT_NEAR(g.max().z, 8.0f, 1e-5f);
}

// Cutting towards zero differs from rounding down for negatives: -0.9 becomes 0, not -1. After the
// cut the index wraps at 64, so -1.5 becomes -1 and then 63, and 64.2 becomes 64 and then 0.
TEST(GrassNoiseTest, IndicesAreCutTowardsZeroThenWrapped) {
    EXPECT_EQ(Kivo::GrassUnit::NoiseIndex(-0.9f), 0);
    EXPECT_EQ(Kivo::GrassUnit::NoiseIndex(-1.5f), 63);
    EXPECT_EQ(Kivo::GrassUnit::NoiseIndex(64.2f), 0);
    EXPECT_EQ(Kivo::GrassUnit::NoiseIndex(31.99f), 31);
    // The field's origin reads the middle of the table, row 32 and column 32 of rows 64 long,
    // which is entry 2080.
    EXPECT_FLOAT_EQ(Kivo::GrassUnit::NoiseAt(0, 0), Kivo::GrassNoise::x[32 * 64 + 32]);
}

TEST(GrassNoiseTest, TheTableHoldsFourThousandValuesWithinAQuarterTurnEachWay) {
    for (float v : Kivo::GrassNoise::x) {
        EXPECT_GE(v, -std::numbers::pi_v<float> / 2);
        EXPECT_LE(v, std::numbers::pi_v<float> / 2);
    }
    // Two sample entries pin the table's contents, since the range check alone would also accept a
    // table of zeros.
    EXPECT_FLOAT_EQ(Kivo::GrassNoise::x[5], -0.9292f);
    EXPECT_FLOAT_EQ(Kivo::GrassNoise::x[6], -0.9956f);
}

using FieldTest = FieldWorld;

TEST_F(FieldTest, WeightsBecomeCumulativeChances) {
    // The weights have to be in the skin before MakeField, which turns them into
    // GrassUnit::meshes.
    skin->unitSkins = {{nullptr, level_test::TuftMesh(), 1},
                       {nullptr, level_test::TuftMesh(), 1},
                       {nullptr, level_test::TuftMesh(), 2}};
    MakeField(1);
    ASSERT_EQ(Kivo::GrassUnit::meshes.size(), 3u);
    // The weights 1, 1 and 2 add up to 4, so the running sums 1, 2 and 4 become 0.25, 0.5 and 1.
    EXPECT_FLOAT_EQ(Kivo::GrassUnit::meshes[0].chance, 0.25f);
    EXPECT_FLOAT_EQ(Kivo::GrassUnit::meshes[1].chance, 0.5f);
    EXPECT_FLOAT_EQ(Kivo::GrassUnit::meshes[2].chance, 1.0f);
    // A roll of 0.3 is past 0.25 but within 0.5, so it picks the second mesh. A roll above the
    // last chance falls back to the last mesh instead of finding none.
    EXPECT_EQ(Kivo::GrassUnit::PickMesh(0.3f), &Kivo::GrassUnit::meshes[1]);
    EXPECT_EQ(Kivo::GrassUnit::PickMesh(1.5f), &Kivo::GrassUnit::meshes[2]);
}

// The length is raised from 0 to 1, and the finish and side strip follow the corrected value.
TEST_F(FieldTest, ALengthOfZeroLaysOneRootWithTheFinishAndSideStripToMatch) {
    Field& field = MakeField(0);
    EXPECT_EQ(field.length, 1);
    EXPECT_EQ(field.Blocks().size(), 1u);
    const Vec3 finish = field.finish->localPosition();
    EXPECT_NEAR(finish.z, 4.4f, 1e-5f);
    EXPECT_NEAR(finish.y, 0.01f, 1e-6f);
    EXPECT_TRUE(field.finish->object().activeSelf());
    ASSERT_TRUE(field.side);
    EXPECT_NEAR(field.SideLength(), 9.9f, 1e-5f);
    EXPECT_NEAR(field.side->localScale().z, 9.9f, 1e-5f);
    // The strip is placed by its middle: 9.9 / 2 - 3.2 = 1.75, so it runs from z -3.2 to 6.7.
    EXPECT_NEAR(field.side->localPosition().z, 9.9f / 2 - 3.2f, 1e-5f);
    EXPECT_NE(field.GroundCollider(), nullptr);
    EXPECT_FALSE(field.IsBoss());
}

// A boss component left at its defaults counts as the level's boss, and that alone switches the
// finish off.
TEST_F(FieldTest, OnABossLevelTheFinishIsInactiveAndTheBossIsKnown) {
    Field& field = MakeField(2, [](platform::Object& root) {
        platform::Object* boss = platform::Object::create("Boss", &root);
        boss->transform().setPosition({0, 0, 9});
        boss->addComponent<Kivo::Boss>();
    });
    EXPECT_TRUE(field.IsBoss());
    ASSERT_NE(field.Boss(), nullptr);
    EXPECT_EQ(field.BossPosition(), Vec3(0, 0, 9));
    EXPECT_FALSE(field.finish->object().activeSelf());
}

// With isBoss cleared the field acts as if it had no boss: Boss() gives null although the
// component is in the level.
TEST_F(FieldTest, ALesserBossLeavesTheFinishInPlace) {
    Field& field = MakeField(1, [](platform::Object& root) {
        platform::Object::create("Boss", &root)->addComponent<Kivo::Boss>()->isBoss = false;
    });
    EXPECT_FALSE(field.IsBoss());
    EXPECT_EQ(field.Boss(), nullptr);
    EXPECT_TRUE(field.finish->object().activeSelf());
}

TEST_F(FieldTest, ATestShipLevelHasNoGrassAndEveryCutIsRefused) {
    auto* sides = driver->object().addComponent<Kivo::GroundWalkableSizeController>();
    platform::Object* left = platform::Object::create("Left");
    // The right ground is left unset, so this also covers a controller with one side missing.
    sides->leftGround = platform::Ref<platform::Transform>(&left->transform());
    Field& field = MakeField(2, [](platform::Object& root) {
        root.addComponent<Kivo::Level>()->shipName = Kivo::Level::ShipType::ShipTest;
    });
    EXPECT_TRUE(Field::noGrass);
    EXPECT_TRUE(field.Blocks().empty());
    EXPECT_TRUE(field.Grass().empty());
    EXPECT_EQ(inactiveWalkable->childCount(), 0);
    EXPECT_FALSE(field.Carve(Vec3(0, 0, 1), nullptr, 1.0f));
    EXPECT_FALSE(field.Carve(Vec3(0, 0, 1), nullptr));
    EXPECT_FALSE(field.Carve(Vec3(0, 0, 1), Vec3(0, 0, 5), 1.0f));
    // This overload's result is not checked; the call is here to show that it copes with a field
    // that has no blocks.
    field.Carve(Vec3(0, 0, 1), 1.0f);
    // Clearing the flag by hand asks for a refresh. On a field with grass DoFrame would set it
    // again, so finding it still false shows that the refresh was skipped.
    Field::grassDisplayUpdated = false;
    field.DoFrame();
    EXPECT_FALSE(Field::grassDisplayUpdated) << "no grass display to refresh";
    EXPECT_FALSE(left->activeSelf()) << "the side grounds go";
}

TEST_F(FieldTest, BuildsTheNavigationOnceAndHandsItsStaticGeometryToTheCollectionRoot) {
    platform::Object* floor = nullptr;
    Field& field = MakeField(1, [&](platform::Object& root) {
        floor = platform::Object::create("Floor", &root);
        // A place away from the origin makes the last check meaningful: the floor gets a new
        // parent, and its world position must survive that.
        floor->transform().setPosition({0.5f, 0, 2});
        floor->addComponent<Kivo::NavElement>();
        platform::Object* modifier = platform::Object::create("Modifier", &root);
        // The modifier is switched off so that the count of 1 below proves the search takes in
        // inactive objects.
        modifier->setActive(false);
        modifier->addComponent<platform::NavModifier>();
    });
    (void)field;
    EXPECT_NEAR(Field::tileSize, 3.2f, 1e-5f);
    EXPECT_EQ(Field::navModifiers.size(), 1u) << "inactive ones included";
    EXPECT_EQ(floor->transform().parent(), optimizingNav);
    EXPECT_EQ(floor->transform().position(), Vec3(0.5f, 0, 2));
}

TEST_F(FieldTest, TheGrassDisplayIsRefreshedOnlyWhenTheNavigationAsksForIt) {
    Field& field = MakeField(1);
    // The mesh handle is kept for comparison, because a refresh shows up as a different mesh on
    // the same grass renderer.
    const auto before = field.Grass()[3]->meshFilter->sharedMesh();
    // This overload cuts the grass without asking for navigation, so the following DoFrame must
    // leave the old mesh in place.
    EXPECT_TRUE(field.Carve(Vec3(0.5f, 0, 0.5f), nullptr));  // the squad's cut: no update of its own
    field.DoFrame();
    EXPECT_EQ(field.Grass()[3]->meshFilter->sharedMesh(), before);

    // The request clears the flag, and it is the next DoFrame that swaps the mesh and sets the
    // flag again. The cut made earlier thus becomes visible only here.
    Field::UpdateNavRegion(Vec2(0.1f, 0.1f), Vec2(0.9f, 0.9f));
    EXPECT_FALSE(Field::grassDisplayUpdated);
    field.DoFrame();
    EXPECT_TRUE(Field::grassDisplayUpdated);
    EXPECT_NE(field.Grass()[3]->meshFilter->sharedMesh(), before);
    EXPECT_EQ(activeWalkable->childCount(), 0) << "the walkables went back after the update";
}

}  // namespace

namespace {

using level_test::FieldWorld;
using platform::Vec3;

using FieldGround = FieldWorld;

TEST_F(FieldGround, TheSideGroundsCloseInAsTheStripNarrowsAndEveryGroundTileTakesTheColour) {
    auto* sides = driver->object().addComponent<Kivo::GroundWalkableSizeController>();
    platform::Object* left = platform::Object::create("Left");
    platform::Object* right = platform::Object::create("Right");
    left->transform().setLocalPosition({-5.4f, 0, 6});
    right->transform().setLocalPosition({5.4f, 0, 6});
    sides->leftGround = platform::Ref<platform::Transform>(&left->transform());
    sides->rightGround = platform::Ref<platform::Transform>(&right->transform());
    Kivo::GroundTile* tile = nullptr;
    Kivo::Field& field = MakeField(1, [&](platform::Object& root) {
        platform::Object* ground = platform::Object::create("Ground", &root);
        auto* renderer = ground->addComponent<platform::MeshRenderer>();
        renderer->setSharedMaterial(platform::Material::create(platform::Shader::find("lit")));
        tile = ground->addComponent<Kivo::GroundTile>();
        tile->renderer = platform::Ref<platform::Renderer>(renderer);
        // The scale is set in the callback, before the field is built, since the strip and side
        // grounds are laid out from it.
        root.getComponent<Kivo::Field>()->scale = 0.5f;
    });
    // At scale 0.5 each side ground moves 1.2 towards the middle, from -5.4 to -4.2 and from 5.4
    // to 4.2. The strip below narrows in x alone and keeps its full length.
    EXPECT_NEAR(left->transform().localPosition().x, -5.4f + 1.2f, 1e-5f);
    EXPECT_NEAR(right->transform().localPosition().x, 5.4f - 1.2f, 1e-5f);
    EXPECT_EQ(field.side->localScale(), Vec3(0.5f, 1, field.SideLength()));
    EXPECT_TRUE(left->activeSelf()) << "a level with grass keeps them";

    field.SetGroundColor(platform::Color(0.2f, 0.4f, 0.6f, 1));
    EXPECT_EQ(tile->renderer->material()->color(), platform::Color(0.2f, 0.4f, 0.6f, 1));
}

TEST_F(FieldGround, AWholeRebuildIsQueuedAndTheDisplayFollows) {
    Kivo::Field& field = MakeField(1);
    field.Carve(Vec3(0, 0, 0), Vec3(0, 0, 2), 0.3f);
    // Asks for the whole surface rather than a region. The build waits in the queue until
    // flushSync, while the display flag is cleared at once.
    Kivo::Field::UpdateNavMesh();
    EXPECT_TRUE(surface->hasPendingBuilds());
    EXPECT_FALSE(Kivo::Field::grassDisplayUpdated);
    platform::NavSurface::flushSync();
    EXPECT_FALSE(surface->hasPendingBuilds());
}

}  // namespace
