/*
 * Checks how carving a grass field changes its tree of blocks, the walkable pieces under cut
 * ground and the meshes that draw the tufts. FieldWorld builds a field of one or two roots, the
 * tests cut it through Carve, then read back tuft lists, counts, flags and walkables. CountFaults
 * walks the whole tree, so an ancestor left with a stale count shows up as well as a leaf. Tests
 * that look at a mesh after a cut call UpdateGrassDisplay between the two.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "level/Field.h"
#include "level/GrassBlock.h"
#include "level/GrassRenderer.h"
#include "level/GrassUnit.h"
#include "level/RectDomain.h"
#include "platform/render/MeshRenderer.h"
#include "tests/level/FieldWorld.h"

namespace {

using Kivo::Field;
using Kivo::GrassBlock;
using level_test::FieldWorld;
using level_test::kTuftIndices;
using level_test::kTuftVertices;
using level_test::UnitCount;
using level_test::WalkableFaults;
using platform::Vec3;

// Every block's counts are exactly what drawing its remaining tufts needs.
void CountFaults(const GrassBlock& block, std::vector<std::string>& faults) {
    const int units = UnitCount(block);
    // Problems are collected as text instead of asserted here, so one run lists each bad block
    // with its place and numbers.
    if (block.VertexCount() != units * kTuftVertices || block.IndexCount() != units * kTuftIndices) {
        faults.push_back("block at (" + std::to_string(block.Position().x) + ", " +
                         std::to_string(block.Position().z) + "): counts " +
                         std::to_string(block.VertexCount()) + "/" + std::to_string(block.IndexCount()) +
                         " for " + std::to_string(units) + " tufts");
    }
    // Children() is dereferenced below, so a leaf has to return before the loop.
    if (block.IsLeaf()) return;
    for (const auto& child : *block.Children()) {
        // The guard allows for an empty child slot. Parents are checked before their children, so
        // a cut that lowered a leaf's counts but not its ancestors' would be reported at the
        // ancestors.
        if (child) CountFaults(*child, faults);
    }
}

// Starts the walk at each root and gathers the results in one list; an empty list means the counts
// agree throughout the tree.
std::vector<std::string> CountFaults(const Field& field) {
    std::vector<std::string> faults;
    for (const auto& root : field.Blocks()) CountFaults(*root, faults);
    return faults;
}

using GrassBlockTest = FieldWorld;

// The five levels halve from 6.4 at a root through 3.2, 1.6 and 0.8 to the 0.4 leaf. Root centres
// lie one root length apart, so root 0 covers z from -3.2 to 3.2 and root 1 from 3.2 to 9.6.
TEST_F(GrassBlockTest, LaysFiveLevelsOfBlocksWithLeavesOnlyInsideTheStrip) {
    Field& field = MakeField(2);
    ASSERT_EQ(field.Blocks().size(), 2u);
    EXPECT_EQ(field.Blocks()[1]->Position(), Vec3(0, 0, 6.4f));
    EXPECT_EQ(field.Grass().size(), 8u);  // one renderer per quadrant
    for (const auto& root : field.Blocks()) {
        // The strip is 4.8 wide and a root 6.4 long: 12 by 16 leaves, so 192 leaves of 16 tufts,
        // or 3072 tufts a root.
        EXPECT_EQ(UnitCount(*root), level_test::kLeavesPerRoot * level_test::kUnitsPerLeaf);
        EXPECT_EQ(root->VertexCount(), UnitCount(*root) * kTuftVertices);
    }
    // Leaves reach x ±2.4, the 0.4 column beyond is left out.
    EXPECT_NE(LeafAt(field, -2.35f, 0.1f), nullptr);
    EXPECT_NE(LeafAt(field, 2.35f, 0.1f), nullptr);
    // These two probes lie 0.05 outside the strip and the two above 0.05 inside, which pins the
    // border on both sides.
    EXPECT_EQ(LeafAt(field, -2.45f, 0.1f), nullptr);
    EXPECT_EQ(LeafAt(field, 2.45f, 0.1f), nullptr);
    const GrassBlock* leaf = LeafAt(field, 0.1f, 0.1f);
    ASSERT_NE(leaf, nullptr);
    EXPECT_FLOAT_EQ(leaf->SquareSize(), 0.4f);
    // Sixteen tufts on a 0.4 square make a grid of 4 by 4 cells, each 0.1 wide. The cut radii in
    // the later tests are chosen against that spacing.
    EXPECT_EQ(leaf->Units().size(), 16u);
    // Every walkable waits, inactive, outside the local updates' collection root.
    EXPECT_EQ(activeWalkable->childCount(), 0);
    EXPECT_GT(inactiveWalkable->childCount(), 0);
    EXPECT_FALSE(leaf->Walkable()->object().activeSelf());
    EXPECT_TRUE(WalkableFaults(field).empty());
}

TEST_F(GrassBlockTest, ATinyCutAtACellCentreTakesThatTuftOnlyAndGivesTheLeafAOneCellWalkable) {
    Field& field = MakeField(1);
    GrassBlock* leaf = LeafAt(field, 0.1f, 0.1f);
    ASSERT_NE(leaf, nullptr);

    EXPECT_TRUE(field.Carve(Vec3(0.05f, 0, 0.05f), nullptr, 0.05f));

    EXPECT_EQ(leaf->Units().size(), 15u);
    EXPECT_TRUE(leaf->Broken());
    EXPECT_FALSE(leaf->Finished());
    ASSERT_EQ(leaf->RemovedUnitCount(), 1);
    // Both indices are 0 for this cell, so the check does not tell which of the two is the column
    // and which the row.
    EXPECT_EQ(leaf->RemovedUnits()[0], (std::array<std::int32_t, 2>{0, 0}));
    const platform::MeshFilter& walkable = *leaf->Walkable();
    EXPECT_TRUE(walkable.object().activeSelf());
    // A partly cut leaf gets a mesh built at real size, so its scale stays one; the finished leaf
    // in the next test scales a shared quad instead.
    EXPECT_EQ(walkable.transform().localScale(), Vec3::one());
    ASSERT_NE(walkable.sharedMesh(), nullptr);
    EXPECT_EQ(walkable.sharedMesh()->vertexCount(), 4);
    // The cell (0, 0) of a leaf centred at (0.2, 0.2) spans x and z from 0 to 0.1.
    const platform::Bounds cell = walkable.sharedMesh()->bounds();
    // Mesh bounds are relative to the leaf's centre: 0 - 0.2 gives -0.2 and 0.1 - 0.2 gives -0.1.
    EXPECT_NEAR(cell.min().x, -0.2f, 1e-5f);
    EXPECT_NEAR(cell.max().x, -0.1f, 1e-5f);
    EXPECT_NEAR(cell.min().z, -0.2f, 1e-5f);
    EXPECT_NEAR(cell.max().z, -0.1f, 1e-5f);
    EXPECT_TRUE(CountFaults(field).empty());
    EXPECT_TRUE(WalkableFaults(field).empty());
    EXPECT_FALSE(field.Carve(Vec3(0.05f, 0, 0.05f), nullptr, 0.05f)) << "nothing is left there to cut";
}

TEST_F(GrassBlockTest, CuttingAWholeLeafFinishesItWithTheQuadAsItsWalkable) {
    Field& field = MakeField(1);
    GrassBlock* leaf = LeafAt(field, 0.1f, 0.1f);
    ASSERT_NE(leaf, nullptr);
    // The leaf's corner cells are 0.212 from its centre; its neighbours' nearest cells 0.25.
    EXPECT_TRUE(field.Carve(Vec3(0.2f, 0, 0.2f), nullptr, 0.22f));

    EXPECT_TRUE(leaf->Finished());
    EXPECT_EQ(leaf->VertexCount(), 0);
    const platform::MeshFilter& walkable = *leaf->Walkable();
    EXPECT_TRUE(walkable.object().activeSelf());
    // A finished leaf shares the common quad, so changing that mesh for one block would change it
    // for the others too. Size comes from the scale, here 0.4.
    EXPECT_EQ(walkable.sharedMesh(), Kivo::AssetManager::Instance()->Quad());
    EXPECT_NEAR(walkable.transform().localScale().x, 0.4f, 1e-6f);
    EXPECT_TRUE(CountFaults(field).empty());
    EXPECT_TRUE(WalkableFaults(field).empty());
}

TEST_F(GrassBlockTest, ABlockTakesOverFromItsFinishedChildrenOneLevelPerLaterCutThatReachesIt) {
    Field& field = MakeField(1);
    // The 0.8 block centred at (0.4, 0.4) and its parent, the 1.6 block at (0.8, 0.8).
    GrassBlock* leaf = LeafAt(field, 0.1f, 0.1f);
    // Child 3 lies towards +x and +z, child 0 towards -x and -z. The centres go from (1.6, 1.6) to
    // (0.8, 0.8) to (0.4, 0.4), and the assertion on the position guards this order.
    const GrassBlock& quadrant = *(*field.Blocks()[0]->Children())[3];
    const GrassBlock& block16 = *(*quadrant.Children())[0];
    const GrassBlock& block08 = *(*block16.Children())[0];
    ASSERT_EQ(block08.Position(), Vec3(0.4f, 0, 0.4f));

    // One cut finishes the four leaves of the 0.8 block: they still count as remaining during that cut.
    EXPECT_TRUE(field.Carve(Vec3(0.4f, 0, 0.4f), nullptr, 0.57f));
    // The corner cells of the 0.8 block are 0.495 from its centre, so radius 0.57 takes all 64 of
    // its tufts.
    for (const auto& child : *block08.Children()) EXPECT_TRUE(child->Finished());
    EXPECT_FALSE(block08.Finished());
    EXPECT_TRUE(block08.Broken());
    EXPECT_FALSE(block08.Walkable()->object().activeSelf());
    EXPECT_TRUE(leaf->Walkable()->object().activeSelf());
    EXPECT_TRUE(WalkableFaults(field).empty());

    // A later cut that reaches it (and cuts nothing) lets it take over.
    EXPECT_FALSE(field.Carve(Vec3(0.4f, 0, 0.4f), nullptr, 0.01f));
    // Carve returned false because no tuft was left to cut, yet the state still moved on, so its
    // result must not be read as "nothing changed".
    EXPECT_TRUE(block08.Finished());
    EXPECT_TRUE(block08.Walkable()->object().activeSelf());
    EXPECT_EQ(block08.Walkable()->sharedMesh(), Kivo::AssetManager::Instance()->Quad());
    // The parent's quad now covers the same ground, so the leaf's walkable has to go off or the
    // cell would lie under two.
    EXPECT_FALSE(leaf->Walkable()->object().activeSelf());
    EXPECT_FALSE(block16.Finished()) << "its parent has children left";
    EXPECT_TRUE(WalkableFaults(field).empty());
    EXPECT_TRUE(CountFaults(field).empty());
}

TEST_F(GrassBlockTest, TheRendererRebuildsOnlyOutdatedQuadrantsAtTheExactSize) {
    Field& field = MakeField(1);
    // Holding shared pointers keeps the old meshes alive, so a new mesh cannot reuse an old
    // address and pass for an unchanged one.
    std::vector<std::shared_ptr<platform::Mesh>> before;
    for (const auto& renderer : field.Grass()) before.push_back(renderer->meshFilter->sharedMesh());
    ASSERT_NE(before[3], nullptr);
    // Quadrant 3 holds 6 by 8 leaves inside the strip: 48 leaves of 16 tufts make 768.
    EXPECT_EQ(before[3]->vertexCount(), 768 * kTuftVertices) << "a grown quadrant holds 768 tufts";
    EXPECT_EQ(field.Grass()[3]->meshRenderer->sharedMaterial(), Kivo::GrassUnit::material);

    // The circle spans 0.1 to 0.7 on both axes, so it stays inside quadrant 3 and the other three
    // have no reason to rebuild.
    field.Carve(Vec3(0.4f, 0, 0.4f), nullptr, 0.3f);
    field.UpdateGrassDisplay();

    for (std::size_t q = 0; q < field.Grass().size(); ++q) {
        const Kivo::GrassRenderer& renderer = *field.Grass()[q];
        const auto mesh = renderer.meshFilter->sharedMesh();
        if (q != 3) {
            EXPECT_EQ(mesh, before[q]) << "quadrant " << q << " was not cut and keeps its mesh";
            continue;
        }
        ASSERT_NE(mesh, before[q]);
        const GrassBlock& logic = *renderer.Logic();
        EXPECT_EQ(mesh->vertexCount(), logic.VertexCount());
        EXPECT_EQ(mesh->triangleIndexCount(), logic.IndexCount());
        // The second uv set and the normals must shrink along with the vertices, one entry for
        // each.
        EXPECT_EQ(mesh->uv2().size(), static_cast<std::size_t>(logic.VertexCount()));
        EXPECT_EQ(mesh->normals().size(), static_cast<std::size_t>(logic.VertexCount()));
    }
}

TEST_F(GrassBlockTest, AQuadrantWithEveryTuftCutShowsNoMesh) {
    Field& field = MakeField(1);
    // Quadrant 3 spans x 0..2.4 (strip) and z 0..3.2.
    EXPECT_TRUE(field.Carve(Vec3(1.2f, 0, 0), Vec3(1.2f, 0, 3.2f), 1.3f));
    const Kivo::GrassRenderer& renderer = *field.Grass()[3];
    EXPECT_EQ(renderer.Logic()->VertexCount(), 0);
    field.UpdateGrassDisplay();
    // With no tufts left the filter holds null, not an empty mesh, so code reading sharedMesh must
    // allow for that.
    EXPECT_EQ(renderer.meshFilter->sharedMesh(), nullptr);
    EXPECT_TRUE(WalkableFaults(field).empty());
}

// Cuts of every kind keep the counts exact and cut ground under exactly one walkable.
struct CutCase {
    const char* name;
    // Returns what Carve returned, so the test can tell whether tufts were cut.
    std::function<bool(Field&, int)> cut;  // the field and which repeat
};

class GrassCuts : public FieldWorld, public testing::WithParamInterface<CutCase> {};

TEST_P(GrassCuts, KeepCountsExactAndEveryCutCellUnderOneWalkable) {
    Field& field = MakeField(2);
    for (int repeat = 0; repeat < 3; ++repeat) {
        // Only the first round must cut something; repeating the same cut may find nothing left,
        // which is fine as long as the tree stays consistent.
        EXPECT_TRUE(GetParam().cut(field, repeat) || repeat > 0);
        EXPECT_TRUE(CountFaults(field).empty());
        const auto faults = WalkableFaults(field);
        // The message is evaluated only when the expectation fails, so front() is never called on
        // an empty list.
        EXPECT_TRUE(faults.empty()) << faults.front();
    }
}

// It has static storage, so the lambda below can pass its address without a capture. The circle
// that uses it is centred on one of its corners.
const Kivo::RectDomain kBand{Vec3(-2, 0, 1), Vec3(2, 0, 5), 0.3f};

INSTANTIATE_TEST_SUITE_P(
    EveryKind, GrassCuts,
    testing::Values(
        CutCase{"circle", [](Field& f, int) { return f.Carve(Vec3(0.33f, 0, 6.1f), nullptr, 0.9f); }},
        CutCase{"squad", [](Field& f, int) { return f.Carve(Vec3(-1.17f, 0.1f, 2.9f), nullptr); }},
        CutCase{"circleAndDomain", [](Field& f, int) { return f.Carve(Vec3(-2, 0, 1), &kBand, 0.4f); }},
        CutCase{"rectangle",
                [](Field& f, int) { return f.Carve(Vec3(-2.3f, 0, 0.2f), Vec3(2.1f, 0, 9.7f), 0.45f); }},
        CutCase{"acrossRoots", [](Field& f, int) { return f.Carve(Vec3(0, 0, 3.2f), nullptr, 2.0f); }},
        CutCase{"growing",
                [](Field& f, int repeat) {
                    // The radius runs 0.55, 0.9, 1.25 over the three rounds, so each later cut
                    // widens the hole left by the one before.
                    return f.Carve(Vec3(0.9f, 0, 4.0f), nullptr, 0.55f + 0.35f * static_cast<float>(repeat));
                }}),
    [](const testing::TestParamInfo<CutCase>& info) { return info.param.name; });

}  // namespace

namespace {

using WalkableLifetime = level_test::FieldWorld;

// Waiting walkables hang under inactiveWalkable, so the test checks that collection root after the
// field's own object is gone.
TEST_F(WalkableLifetime, TheWalkablesWaitingUnderTheDriverGoWithTheField) {
    Kivo::Field& field = MakeField(1);
    field.Carve(platform::Vec3(0, 0, 0), nullptr, 1.0f);
    ASSERT_GT(inactiveWalkable->childCount(), 0);
    platform::destroy(&field.object());
    // Destruction takes effect in the step, so the count is read only afterwards.
    world.step();
    EXPECT_EQ(inactiveWalkable->childCount(), 0);
}

}  // namespace
