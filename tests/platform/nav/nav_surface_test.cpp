/*
 * Drives a navigation surface from its sources to its answers. A test lays out ground, builds it
 * whole with buildSync or by region with updateRegionAsync, and then reads the result through
 * hasTile, Nav::sampleNearest or Nav::calculatePath. Asynchronous requests read their sources at
 * the call but leave the old tiles in place until flushSync, or a world step with the next-step
 * switch on, lands them. Tiles are 3.2 wide and counted from the origin, so the bounds from -1.6
 * to 4.8 used in many tests hold tile (0, 0) whole and no other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/nav/NavAgent.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavModifierVolume.h"
#include "platform/nav/NavObstacle.h"
#include "platform/render/MeshRenderer.h"
#include "tests/platform/nav/NavTestSupport.h"

namespace platform::test {
namespace {

// The reach of 0.02 is far below the ground sizes used here, so a hit means that the point itself
// lies on the mesh and not merely near an edge of it.
bool walkableAt(Vec3 p) {
    const NavHit hit = Nav::sampleNearest(p, 0.02f);
    return hit.hit;
}

TEST_F(NavTest, BuildsTilesAnchoredAtTheOrigin) {
    ground("a", {0.5f, 0, 0.5f}, {2.5f, 0, 2.5f});
    // A tile index is the coordinate divided by 3.2 and rounded down. This piece runs from -1 to 1
    // in x and from 4 to 5 in z, so it touches columns -1 and 0 of row 1. With the first piece in
    // (0, 0) that makes three tiles.
    ground("b", {-1.0f, 0, 4.0f}, {1.0f, 0, 5.0f});
    surface->buildSync();
    EXPECT_FLOAT_EQ(surface->tileWorldSize(), 3.2f);
    EXPECT_TRUE(surface->hasTile(0, 0));
    EXPECT_TRUE(surface->hasTile(-1, 1));
    EXPECT_TRUE(surface->hasTile(0, 1));
    EXPECT_EQ(surface->tileCount(), 3);
    // The sample starts 0.3 above the ground, well clear of the edges, so the nearest point is
    // straight below and the distance is the height alone.
    const NavHit hit = Nav::sampleNearest({1.5f, 0.3f, 1.5f}, 1.0f);
    ASSERT_TRUE(hit.hit);
    EXPECT_NEAR(hit.position.x, 1.5f, 1e-4f);
    // The ground at y 0 stays at y 0 on the mesh (Recast would otherwise lift it by a voxel).
    EXPECT_NEAR(hit.position.y, 0.0f, 1e-3f);
    EXPECT_NEAR(hit.distance, 0.3f, 1e-3f);
}

TEST_F(NavTest, RenderMeshFiltersAreSourcesToo) {
    // A floor drawn with a mesh filter, its two triangles in two sub-meshes.
    Object* floor = Object::create("floor", &surfaceObject());
    floor->transform().setPosition({1, 0, 1});
    auto mesh = Mesh::create("floor");
    mesh->setVertices({{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}});
    mesh->setSubMeshCount(2);
    mesh->setTriangles({0, 1, 2}, 0);
    mesh->setTriangles({0, 2, 3}, 1);
    floor->addComponent<MeshFilter>()->setSharedMesh(mesh);
    surface->buildSync();
    // The quad spans 0.5 to 1.5 on both axes. The first point lies on the diagonal that both
    // triangles share, the second inside the triangle of sub-mesh 1, so reading only the first
    // sub-mesh would fail the second check.
    EXPECT_TRUE(walkableAt({0.8f, 0, 0.8f}));
    EXPECT_TRUE(walkableAt({1.2f, 0, 0.8f}));

    // A change to the mesh is a change of the source.
    const Bounds bounds = Bounds::fromMinMax({-1.6f, -0.5f, -1.6f}, {4.8f, 0.5f, 4.8f});
    // Nothing has changed since the build, so this request queues no tile. That makes the count of
    // one further down the effect of the mesh change alone.
    surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
    EXPECT_EQ(surface->pendingTileCount(), 0);
    mesh->setTriangles({}, 1);
    surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
    EXPECT_EQ(surface->pendingTileCount(), 1);
    surface->flushSync();
    EXPECT_FALSE(walkableAt({1.3f, 0, 0.7f}));  // the lower right half is gone
}

TEST_F(NavTest, ErosionLeavesALatchStripWalkable) {
    // The agent radius erodes one voxel from each side, so a 0.2 strip keeps a lane; the edges of cut grass
    // are not treated as ledges. Also where the strip straddles a tile edge, and where the lane alone is all
    // that a tile holds.
    for (const float x : {1.0f, 0.05f, 0.0f}) {
        // With x at 0.05 the strip runs from -0.05 to 0.15 and crosses the tile edge at 0, with x
        // at 0 it lies evenly on both sides, and with x at 1 it stays inside one tile.
        NavSourceMesh* strip = ground("strip", {x - 0.1f, 0, 0.0f}, {x + 0.1f, 0, 2.0f});
        surface->buildSync();
        EXPECT_TRUE(Nav::sampleNearest({x, 0, 1.0f}, 0.05f).hit) << x;
        // The strip ends at x + 0.1, so from x + 0.2 any mesh is at least 0.1 away and a reach of
        // 0.05 must miss it.
        EXPECT_FALSE(Nav::sampleNearest({x + 0.2f, 0, 1.0f}, 0.05f).hit) << x;
        NavPath path;
        EXPECT_TRUE(Nav::calculatePath({x, 0, 0.2f}, {x, 0, 1.8f}, kNavAllAreas, path)) << x;
        EXPECT_EQ(path.status, NavPathStatus::Complete) << x;
        destroy(&strip->object());
        // Destruction waits for the step. Without it the next round would build with the old strip
        // still in the scene.
        world.step();
    }
}

TEST_F(NavTest, LocalUpdateRebuildsOnlyTilesWhollyInsideItsBounds) {
    NavSourceMesh* inside = ground("inside", {0.5f, 0, 0.5f}, {2.5f, 0, 2.5f});
    NavSourceMesh* edge = ground("edge", {3.7f, 0, 0.5f}, {5.7f, 0, 2.5f});
    surface->buildSync();
    ASSERT_TRUE(surface->hasTile(0, 0));
    ASSERT_TRUE(surface->hasTile(1, 0));
    // Both sources are emptied, so a rebuild of either tile would remove it. Tile (1, 0) surviving
    // therefore shows that the update left it alone.
    inside->clear();
    edge->clear();
    // Reaches half a tile into tile 1: only tile 0 lies wholly inside.
    const Bounds bounds = Bounds::fromMinMax({-1.6f, -0.5f, -1.6f}, {4.8f, 0.5f, 4.8f});
    surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
    surface->flushSync();
    EXPECT_FALSE(surface->hasTile(0, 0));
    EXPECT_TRUE(surface->hasTile(1, 0));
}

TEST_F(NavTest, LocalUpdateReadsItsSourcesWhenAsked) {
    Object* root = Object::create("root", &surfaceObject());
    NavSourceMesh* cut = addGround("cut", {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f}, root);
    const Bounds bounds = Bounds::fromMinMax({-1.6f, -0.5f, -1.6f}, {4.8f, 0.5f, 4.8f});
    // The last argument limits the search for sources to the subtree of that transform, and the
    // search is done before the call returns. What happens to the ground afterwards must not reach
    // the tiles being built.
    surface->updateRegionAsync({}, bounds, &root->transform());
    // The caller moves its walkables away straight after the call, as the field does.
    cut->transform().setParent(nullptr);
    cut->transform().setPosition({50, 0, 50});
    surface->flushSync();
    EXPECT_TRUE(walkableAt({1.0f, 0, 1.0f}));
    // Tile 15 covers 48 to 51.2 on each axis and so holds the new position at 50.
    EXPECT_FALSE(surface->hasTile(15, 15));
}

// Headless play lands every update in the next step, so a script plays the same on a slow machine.
TEST_F(NavTest, BuildsCanLandInTheNextStepWhateverTheWorkersTake) {
    NavSourceMesh* inside = ground("inside", {0.5f, 0, 0.5f}, {2.5f, 0, 2.5f});
    surface->buildSync();
    // The switch is static on Nav and not part of one surface, so the test turns it off again at
    // the end.
    Nav::setBuildsLandInNextStep(true);
    inside->clear();
    const Bounds bounds = Bounds::fromMinMax({-1.6f, -0.5f, -1.6f}, {4.8f, 0.5f, 4.8f});
    surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
    EXPECT_TRUE(surface->hasTile(0, 0)) << "not before the step";
    // There is no flushSync in this test, so the step alone has to land the update and take the
    // emptied tile away.
    world.step();
    EXPECT_FALSE(surface->hasTile(0, 0));
    Nav::setBuildsLandInNextStep(false);
}

TEST_F(NavTest, LaterRequestWinsForATile) {
    struct Case {
        bool firstHasGround;
        bool secondHasGround;
    };
    // Both orders are needed. With only one of them, a surface that always preferred ground, or
    // always preferred an empty result, would pass.
    for (const Case c : {Case{true, false}, Case{false, true}}) {
        NavSourceMesh* g = ground("g", {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f});
        const Bounds bounds = Bounds::fromMinMax({-1.6f, -0.5f, -1.6f}, {4.8f, 0.5f, 4.8f});
        g->object().setActive(c.firstHasGround);
        surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
        // The first request has already read its sources, so switching the ground now changes only
        // what the second one sees. Both are then pending for tile (0, 0) with opposite results.
        g->object().setActive(c.secondHasGround);
        surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
        surface->flushSync();
        EXPECT_EQ(surface->hasTile(0, 0), c.secondHasGround) << "first " << c.firstHasGround;
        destroy(&g->object());
        world.step();
    }
}

TEST_F(NavTest, WholeRebuildIsOrderedWithLocalUpdates) {
    NavSourceMesh* g = ground("g", {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f});
    const Bounds bounds = Bounds::fromMinMax({-1.6f, -0.5f, -1.6f}, {4.8f, 0.5f, 4.8f});
    // Has no ground below it, so a local update rooted here finds no sources and empties the tiles
    // it covers.
    Object* elsewhere = Object::create("elsewhere", &surfaceObject());

    // Local (sees nothing under its root: the tile empties), then whole (sees the ground): ground.
    surface->updateRegionAsync({}, bounds, &elsewhere->transform());
    surface->rebuildAllAsync();
    surface->flushSync();
    EXPECT_TRUE(surface->hasTile(0, 0));

    // Whole, then local: empty.
    g->setMesh(g->vertices(), g->indices());
    // Setting the same triangles again made a new version of the source, so the tile cannot be
    // passed over as unchanged in this round.
    surface->rebuildAllAsync();
    surface->updateRegionAsync({}, bounds, &elsewhere->transform());
    surface->flushSync();
    EXPECT_FALSE(surface->hasTile(0, 0));
}

TEST_F(NavTest, TilesWhoseSourcesDidNotChangeAreSkipped) {
    NavSourceMesh* a = ground("a", {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f});
    ground("b", {4.0f, 0, 0.5f}, {5.0f, 0, 1.5f});
    surface->buildSync();
    // These bounds hold columns -1 to 2 and rows -1 to 0 whole, so the tiles of both ground pieces
    // are candidates and only the change check can keep them out of the queue.
    const Bounds bounds = Bounds::fromMinMax({-4.8f, -0.5f, -4.8f}, {11.2f, 0.5f, 4.8f});
    surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
    EXPECT_EQ(surface->pendingTileCount(), 0);

    a->transform().setPosition({1.1f, 0, 1.0f});  // only tile (0, 0) reads it
    surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
    EXPECT_EQ(surface->pendingTileCount(), 1);
    surface->flushSync();
    EXPECT_EQ(surface->pendingTileCount(), 0);

    a->setMesh(a->vertices(), a->indices());  // a new version of the same triangles
    // The check goes by the version and does not compare triangles, so the tile is queued although
    // its shape stays the same.
    surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
    EXPECT_EQ(surface->pendingTileCount(), 1);
    surface->flushSync();
    EXPECT_TRUE(surface->hasTile(0, 0));
    EXPECT_TRUE(surface->hasTile(1, 0));
}

TEST_F(NavTest, SourcesAreFilteredByLayerAgentAndObstacle) {
    struct Case {
        const char* what;
        bool ignoreAgents;
        bool ignoreObstacles;
        // The expected outcome: whether tile (0, 0) exists after the build.
        bool built;
    };
    const Case cases[] = {
        {"layer", true, true, false},    {"agent", true, true, false},    {"agent", false, true, true},
        {"obstacle", true, true, false}, {"obstacle", true, false, true},
    };
    for (const Case& c : cases) {
        NavSurfaceSettings s;
        s.layerMask = LayerMask::fromLayers({8, 17});
        s.ignoreAgents = c.ignoreAgents;
        s.ignoreObstacles = c.ignoreObstacles;
        surface->setSettings(s);
        NavSourceMesh* g = ground("g", {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f});
        // Layer 3 is outside the mask of 8 and 17, so that case fails on the layer alone. The
        // others use layer 8 and depend on their component.
        g->object().setLayer(std::string(c.what) == "layer" ? 3 : 8);
        // The agent is disabled and still causes the source to be ignored, so it is the presence
        // of the component that counts and not whether it is running.
        if (std::string(c.what) == "agent") g->object().addComponent<NavAgent>()->setEnabled(false);
        if (std::string(c.what) == "obstacle") g->object().addComponent<NavObstacle>();
        surface->buildSync();
        EXPECT_EQ(surface->hasTile(0, 0), c.built) << c.what << " " << c.ignoreAgents << c.ignoreObstacles;
        destroy(&g->object());
        world.step();
    }
}

TEST_F(NavTest, ModifiersMarkTheirSubtree) {
    Object* floor = Object::create("floor", &surfaceObject());
    addGround("left", {0.0f, 0, 0.0f}, {1.0f, 0, 1.0f}, floor);
    Object* marked = Object::create("marked", &surfaceObject());
    addGround("right", {1.5f, 0, 0.0f}, {2.5f, 0, 1.0f}, marked);
    // The modifier sits on the parent and the ground on a child, so the area has to be passed down
    // the subtree to show up.
    auto* modifier = marked->addComponent<NavModifier>();

    modifier->setOverrideArea(true);
    modifier->setArea(kNavAreaJump);
    surface->buildSync();
    EXPECT_EQ(Nav::sampleNearest({2.0f, 0, 0.5f}, 0.1f).area, kNavAreaJump);
    EXPECT_EQ(Nav::sampleNearest({0.5f, 0, 0.5f}, 0.1f).area, kNavAreaWalkable);
    // An area mask without the area does not see it.
    EXPECT_FALSE(Nav::sampleNearest({2.0f, 0, 0.5f}, 0.1f, 1u << kNavAreaWalkable).hit);

    modifier->setArea(kNavAreaNotWalkable);
    surface->buildSync();
    EXPECT_FALSE(walkableAt({2.0f, 0, 0.5f}));

    // With the area override off, the ignore flag is the only thing left that can keep this ground
    // out of the build.
    modifier->setOverrideArea(false);
    modifier->setIgnoreFromBuild(true);
    surface->buildSync();
    EXPECT_FALSE(walkableAt({2.0f, 0, 0.5f}));
    EXPECT_TRUE(walkableAt({0.5f, 0, 0.5f}));

    // A local update takes only the modifiers it is given.
    const Bounds bounds = Bounds::fromMinMax({-1.6f, -0.5f, -1.6f}, {4.8f, 0.5f, 4.8f});
    surface->updateRegionAsync({}, bounds, &surfaceObject().transform());
    surface->flushSync();
    EXPECT_TRUE(walkableAt({2.0f, 0, 0.5f}));
    const Ref<NavModifier> given[] = {modifier};
    // The scene is the same as for the previous update, which brought the ground back. Only the
    // list of modifiers differs, so that list has to count as a change of the tile too.
    surface->updateRegionAsync(given, bounds, &surfaceObject().transform());
    surface->flushSync();
    EXPECT_FALSE(walkableAt({2.0f, 0, 0.5f}));
}

TEST_F(NavTest, ModifierVolumeGivesItsArea) {
    ground("g", {0.0f, 0, 0.0f}, {2.0f, 0, 2.0f});
    Object* box = Object::create("box", &surfaceObject());
    box->transform().setPosition({1.5f, 0, 1.0f});
    box->transform().setRotation(Quat::euler(0, 45, 0));
    auto* volume = box->addComponent<NavModifierVolume>();
    volume->setSize({0.6f, 1.0f, 0.6f});
    volume->setArea(kNavAreaJump);
    surface->buildSync();
    EXPECT_EQ(Nav::sampleNearest({1.5f, 0, 1.0f}, 0.05f).area, kNavAreaJump);
    // This point is 1.0 from the centre of the box. Turned by 45 degrees, the box reaches half its
    // diagonal along x, about 0.42, so the point keeps the default area.
    EXPECT_EQ(Nav::sampleNearest({0.5f, 0, 1.0f}, 0.05f).area, kNavAreaWalkable);
}

TEST_F(NavTest, DegenerateGeometryGivesAnEmptyMeshAndOneWarning) {
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    Object* o = Object::create("bad", &surfaceObject());
    auto* mesh = o->addComponent<NavSourceMesh>();
    // A zero-area triangle, a collapsed polygon (all corners on a line) and a corner at NaN.
    mesh->setMesh({{0, 0, 0}, {1, 0, 1}, {2, 0, 2}, {3, 0, 3}, {nan, 0, 0}, {0, 0, 1}},
                  {0, 0, 1, 0, 1, 2, 0, 2, 3, 4, 5, 1});
    // The twelve indices make four triangles: 0 0 1 repeats a corner, 0 1 2 and 0 2 3 lie on the
    // line x = z, and 4 5 1 uses the NaN corner. None is left to build from.
    surface->buildSync();
    EXPECT_EQ(surface->tileCount(), 0);
    EXPECT_EQ(logs.count(LogSeverity::Warning, "left out 4 of 4 triangles"), 1);
    surface->buildSync();
    EXPECT_EQ(logs.count(LogSeverity::Warning, "left out"), 1);  // once per version of the mesh

    // A source standing at NaN drops out the same way.
    NavSourceMesh* lost = ground("lost", {0, 0, 0}, {1, 0, 1});
    // The triangles of this source are sound; only its position spoils them. Corners therefore
    // have to be checked after they are placed in the world.
    lost->transform().setPosition({nan, 0, 0});
    surface->buildSync();
    EXPECT_EQ(surface->tileCount(), 0);
    EXPECT_EQ(logs.count(LogSeverity::Warning, "on 'lost'"), 1);
}

TEST_F(NavTest, BadMeshesAndRequestsAreRefused) {
    Object* o = Object::create("bad", &surfaceObject());
    auto* mesh = o->addComponent<NavSourceMesh>();
    // Index 7 points past the three vertices. The next call passes two indices, which make no
    // whole triangle. Each is refused with one error and leaves the source with no triangles.
    mesh->setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1, 7});
    EXPECT_EQ(mesh->triangleCount(), 0);
    mesh->setMesh({{0, 0, 0}, {0, 0, 1}, {1, 0, 1}}, {0, 1});
    EXPECT_EQ(mesh->triangleCount(), 0);
    EXPECT_EQ(logs.count(LogSeverity::Error, "NavSourceMesh"), 2);

    ground("g", {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f});
    surface->buildSync();
    constexpr float inf = std::numeric_limits<float>::infinity();
    // An infinite extent and, in the next call, a missing root are each refused with an error. The
    // tile built before must survive both.
    surface->updateRegionAsync({}, Bounds({0, 0, 0}, {inf, 1, 1}), &surfaceObject().transform());
    surface->updateRegionAsync({}, Bounds::fromMinMax({-5, 0, -5}, {5, 0, 5}), nullptr);
    surface->flushSync();
    EXPECT_EQ(logs.count(LogSeverity::Error, "local update"), 2);
    EXPECT_TRUE(surface->hasTile(0, 0));
}

TEST_F(NavTest, DisabledSurfaceServesNothing) {
    ground("g", {0.5f, 0, 0.5f}, {1.5f, 0, 1.5f});
    surface->buildSync();
    surface->setEnabled(false);
    EXPECT_FALSE(walkableAt({1, 0, 1}));
    // Enabling serves the same mesh again without another build, so disabling must hide the tiles
    // and not discard them.
    surface->setEnabled(true);
    EXPECT_TRUE(walkableAt({1, 0, 1}));
}

TEST_F(NavTest, SampleNearestMeasuresTheTrueDistance) {
    ground("g", {0, 0, 0}, {1, 0, 1});
    surface->buildSync();
    // Within the search box but farther than the distance on the diagonal.
    EXPECT_FALSE(Nav::sampleNearest({1.5f, 0.4f, 0.5f}, 0.5f).hit);
    const NavHit near = Nav::sampleNearest({1.2f, 0, 0.5f}, 0.5f);
    ASSERT_TRUE(near.hit);
    // The ground ends at x = 1 and erosion pulls the mesh edge back to about 0.95, which is 0.25
    // from the sample and within its reach of 0.5.
    EXPECT_NEAR(near.position.x, 0.95f, 0.01f);
    // A point with a NaN coordinate is a miss that logs one warning. The two ordinary samples
    // above add none to the count.
    EXPECT_FALSE(Nav::sampleNearest({0.5f, 0, std::numeric_limits<float>::quiet_NaN()}, 1.0f).hit);
    EXPECT_EQ(logs.count(LogSeverity::Warning, "sampleNearest"), 1);
}

}  // namespace
}  // namespace platform::test
