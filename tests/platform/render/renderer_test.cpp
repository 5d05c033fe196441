/*
 * Pins down who owns materials and meshes on renderers, along with property blocks, bounds and
 * line points. Reading material() or mesh() turns a shared asset into a private copy held in the
 * same slot, so the order of reads in a test matters. Assets themselves must keep their values,
 * and a copy must go when its owner does. Out-of-range indices are logged and answered with a
 * harmless value.
 */
#include <gtest/gtest.h>

#include "platform/log/Log.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/MeshRenderer.h"
#include "tests/support/TestWorld.h"

namespace platform {
namespace {

using test::EngineTest;

// The name and the red colour are checked later: the copy's name is built from the first, and the
// second must survive changes to a copy.
std::shared_ptr<Material> redLit() {
    auto m = Material::create(Shader::find("lit"));
    m->setName("Guard");
    m->setColor(Color::red());
    return m;
}

// The filter starts without a mesh, and shared may be null for tests that have no interest in
// materials.
MeshRenderer* meshObject(const std::string& name, std::shared_ptr<Material> shared) {
    Object* o = Object::create(name);
    o->addComponent<MeshFilter>();
    auto* r = o->addComponent<MeshRenderer>();
    r->setSharedMaterial(std::move(shared));
    return r;
}

class RendererTest : public EngineTest {};

TEST_F(RendererTest, MaterialIsCopiedOnFirstAccessOnly) {
    auto shared = redLit();
    MeshRenderer* a = meshObject("A", shared);
    MeshRenderer* b = meshObject("B", shared);
    auto own = a->material();
    ASSERT_NE(own, shared);
    EXPECT_EQ(own->name(), "Guard (Instance)");
    own->setColor(Color::blue());
    EXPECT_EQ(a->material(), own);
    // The copy has taken the slot, so even the shared getter returns it now. B still holds the
    // original.
    EXPECT_EQ(a->sharedMaterial(), own);
    EXPECT_EQ(b->sharedMaterial()->color(), Color::red());
    EXPECT_EQ(shared->color(), Color::red());
    // A new shared material is copied again on the next access.
    a->setSharedMaterial(shared);
    // own is still held here, so its address cannot have been reused and the comparison really
    // shows a new copy.
    EXPECT_NE(a->material(), own);
}

TEST_F(RendererTest, TheSlotSwapKeepsInstancesAndCopiesWhatElseGoesIn) {
    auto shared = redLit();
    auto dead = Material::create(Shader::find("unlit"));
    MeshRenderer* r = meshObject("A", shared);
    // The same asset sits in both slots, yet each slot must get a copy of its own.
    r->setSharedMaterials({shared, shared});
    auto all = r->materials();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_NE(all[0], shared);
    EXPECT_NE(all[0], all[1]);
    all[1] = dead;
    // Slot 0 gets back the instance this renderer made, which is kept as it is. Slot 1 gets a
    // foreign asset, which is copied on its next access.
    r->setSharedMaterials(all);
    EXPECT_EQ(r->materialAt(0), all[0]);  // still this renderer's instance
    // Must be read before materialAt(1), which replaces the asset in this slot with a copy.
    EXPECT_EQ(r->sharedMaterials()[1], dead);
    EXPECT_NE(r->materialAt(1), dead);  // the asset itself is never tinted
    log::Capture capture;
    // Two slots, so index 2 is one past the end: null and one error.
    EXPECT_EQ(r->materialAt(2), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
}

TEST_F(RendererTest, AnInstanceIsFreedWithItsRenderer) {
    MeshRenderer* r = meshObject("A", redLit());
    // Built from the raw pointer, while the shared_ptr is a temporary, so the test itself does not
    // keep the instance alive.
    Ref<Material> instance(r->material().get());
    ASSERT_TRUE(instance);
    destroy(&r->object());
    world.step();
    EXPECT_FALSE(instance);
}

TEST_F(RendererTest, PropertyBlockPerSlotOverridesTheWholeRenderer) {
    MeshRenderer* r = meshObject("A", redLit());
    PropertyBlock whole;
    whole.setColor("_Color", Color::green());
    PropertyBlock slot1;
    slot1.setFloat("_show", 1.0f);
    r->setPropertyBlock(whole);
    // Slot 1 may have a block although the renderer has a single material.
    r->setPropertyBlock(slot1, 1);
    EXPECT_EQ(r->blockFor(0)->getColor("_Color"), Color::green());
    EXPECT_TRUE(r->blockFor(1)->has("_show"));
    // The slot's block stands in for the whole renderer's and is not merged with it, so the colour
    // is missing here.
    EXPECT_FALSE(r->blockFor(1)->has("_Color"));
    EXPECT_EQ(r->sharedMaterial()->color(), Color::red());
    // Setting an empty block removes the renderer-wide one, and slot 0 then has none at all.
    r->setPropertyBlock(PropertyBlock{});
    EXPECT_FALSE(r->hasPropertyBlock());
    EXPECT_EQ(r->blockFor(0), nullptr);
}

TEST_F(RendererTest, FilterFreesAReplacedMeshNobodyHolds) {
    auto* filter = Object::create("Walkable")->addComponent<MeshFilter>();
    // The lambda's own pointer ends with its scope, leaving the filter as sole owner, and the weak
    // pointer watches without adding another.
    std::weak_ptr<Mesh> first = [&] {
        auto m = Mesh::create("leaf");
        filter->setMesh(m);
        return std::weak_ptr<Mesh>(m);
    }();
    EXPECT_FALSE(first.expired());
    filter->setMesh(Mesh::create("leaf 2"));
    EXPECT_TRUE(first.expired());
}

TEST_F(RendererTest, FilterCopiesASharedMeshOnceAndKeepsItsOwn) {
    auto asset = Mesh::create("Quad");
    asset->setVertices({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}});
    auto* filter = Object::create("Lake")->addComponent<MeshFilter>();
    filter->setSharedMesh(asset);
    auto own = filter->mesh();
    EXPECT_NE(own, asset);
    EXPECT_EQ(own->name(), "Quad Instance");
    EXPECT_EQ(own->vertexCount(), 3);
    EXPECT_EQ(filter->mesh(), own);
    auto runtime = Mesh::create("water");
    filter->setMesh(runtime);
    // A mesh given through setMesh() already counts as the filter's own, so reading it makes no
    // copy.
    EXPECT_EQ(filter->mesh(), runtime);
}

TEST_F(RendererTest, MeshBoundsFollowTheTransform) {
    auto mesh = Mesh::create();
    mesh->setVertices({{-1, 0, -1}, {1, 0, 1}});
    MeshRenderer* r = meshObject("Tile", nullptr);
    r->getComponent<MeshFilter>()->setSharedMesh(mesh);
    r->transform().setPosition({10, 0, 0});
    r->transform().setLocalScale({2, 1, 2});
    // Scale applies before position: x runs from -1 * 2 + 10 = 8 to 1 * 2 + 10 = 12, and z from -2
    // to 2.
    EXPECT_EQ(r->bounds().min(), Vec3(8, 0, -2));
    EXPECT_EQ(r->bounds().max(), Vec3(12, 0, 2));
}

TEST_F(RendererTest, LinePositionsInWorldOrLocalSpace) {
    auto* line = Object::create("Outline")->addComponent<LineRenderer>();
    // New points start at zero, which is why point 0 is right below without being set.
    line->setPositionCount(3);
    line->setPosition(1, {1, 0, 0});
    line->setPosition(2, {1, 0, 1});
    EXPECT_EQ(line->positions(), (std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}, {1, 0, 1}}));
    log::Capture capture;
    // Valid indices are 0 to 2. Writing to 3 changes nothing and reading -1 gives zero, each with
    // one error.
    line->setPosition(3, {9, 9, 9});
    EXPECT_EQ(line->getPosition(-1), Vec3::zero());
    EXPECT_EQ(capture.count(LogSeverity::Error), 2);
    line->transform().setPosition({0, 5, 0});
    // In world space the points ignore the move to y = 5. In local space it is added, so point 1
    // becomes (1, 5, 0).
    EXPECT_EQ(line->worldPositions()[1], Vec3(1, 0, 0));
    line->useWorldSpace = false;
    EXPECT_EQ(line->worldPositions()[1], Vec3(1, 5, 0));
    line->setPositionCount(1);
    EXPECT_EQ(line->positionCount(), 1);
}

}  // namespace
}  // namespace platform
