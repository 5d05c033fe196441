#pragma once
// A play field without the gameplay scene: the driver's navigation objects (the surface with the content's
// settings, the local updates' collection root with activeWalkable inside it, inactiveWalkable beside it),
// the field's templates on the asset manager (walkable, grass renderer, side strip, quad), a grass skin of
// one square tuft of 4 vertices and 6 indices, and a finish made in code. The level root goes under the
// surface, as the driver places it.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/AssetManager.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/GrassBlock.h"
#include "level/GrassRenderer.h"
#include "level/GrassSkin.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "tests/core/CoreTest.h"

namespace level_test {

inline constexpr int kWalkableLayer = 8;
inline constexpr int kTuftVertices = 4;
inline constexpr int kTuftIndices = 6;
inline constexpr int kUnitsPerLeaf = 16;
inline constexpr int kLeavesPerRoot = 12 * 16;  // x from -2.4 to 2.4, z over 6.4, leaves of 0.4

// A flat square tuft of side 0.08 around its cell centre.
inline std::shared_ptr<platform::Mesh> TuftMesh() {
    auto mesh = platform::Mesh::create("Tuft");
    mesh->setVertices({{-0.04f, 0, -0.04f}, {-0.04f, 0, 0.04f}, {0.04f, 0, 0.04f}, {0.04f, 0, -0.04f}});
    mesh->setUv({{0, 0}, {0, 1}, {1, 1}, {1, 0}});
    mesh->setNormals(
        {platform::Vec3::up(), platform::Vec3::up(), platform::Vec3::up(), platform::Vec3::up()});
    mesh->setTriangles({0, 1, 2, 0, 2, 3});
    return mesh;
}

class FieldWorld : public core_test::CoreTest {
protected:
    FieldWorld() {
        platform::Object* surfaceObject = platform::Object::create("NavSurface");
        surface = surfaceObject->addComponent<platform::NavSurface>();
        platform::NavSurfaceSettings settings;
        settings.layerMask = platform::LayerMask::fromLayers({kWalkableLayer, 17});
        surface->setSettings(settings);
        optimizingNav = &platform::Object::create("OptimizingNav", surfaceObject)->transform();
        activeWalkable = &platform::Object::create("ActiveWalkable", &optimizingNav->object())->transform();
        inactiveWalkable = &platform::Object::create("InactiveWalkable", surfaceObject)->transform();

        platform::Object* driverObject = platform::Object::create("Gameplay");
        driverObject->setActive(false);  // only its references are needed, not its level loading
        driver = driverObject->addComponent<Kivo::Gameplay>();
        driver->navSurface = platform::Ref<platform::NavSurface>(surface);
        driver->optimizingNav = platform::Ref<platform::Transform>(optimizingNav);
        driver->activeWalkable = platform::Ref<platform::Transform>(activeWalkable);
        driver->inactiveWalkable = platform::Ref<platform::Transform>(inactiveWalkable);
        Kivo::Gameplay::Instance = platform::Ref<Kivo::Gameplay>(driver);

        SetUpTemplates();
        skin = std::make_shared<Kivo::GrassSkin>();
        skin->unitSkins.push_back({nullptr, TuftMesh(), 1});
        Kivo::Field::grassDisplayUpdated = true;
        Kivo::Field::noGrass = false;
    }

    // A level root under the surface with a Field of `length` roots; `dress` adds to the root (carve
    // shapes, a boss, a Level) before it comes alive.
    Kivo::Field& MakeField(int length, const std::function<void(platform::Object&)>& dress = {}) {
        platform::Object* root = platform::Object::create("TestLevel", &surface->object());
        root->setActive(false);
        Kivo::Field* field = root->addComponent<Kivo::Field>();
        field->length = length;
        field->grassSkin = skin;
        platform::Object* finish = platform::Object::create("Finish", root);
        field->finish = platform::Ref<platform::Transform>(&finish->transform());
        if (dress) dress(*root);
        root->setActive(true);
        return *field;
    }

    // The leaf holding the field point (x, z), or null.
    static Kivo::GrassBlock* LeafAt(const Kivo::Field& field, float x, float z) {
        for (const auto& root : field.Blocks()) {
            Kivo::GrassBlock* block = root.get();
            while (block && !block->IsLeaf()) {
                if (!block->BlockBounds().contains({x, 0, z})) {
                    block = nullptr;
                    break;
                }
                Kivo::GrassBlock* next = nullptr;
                for (const auto& child : *block->Children()) {
                    if (child && child->BlockBounds().contains({x, 0, z})) next = child.get();
                }
                block = next;
            }
            if (block && block->BlockBounds().contains({x, 0, z})) return block;
        }
        return nullptr;
    }

    platform::NavSurface* surface = nullptr;
    platform::Transform* optimizingNav = nullptr;
    platform::Transform* activeWalkable = nullptr;
    platform::Transform* inactiveWalkable = nullptr;
    Kivo::Gameplay* driver = nullptr;
    std::shared_ptr<Kivo::GrassSkin> skin;

private:
    void SetUpTemplates() {
        Kivo::AssetManager& assets = *Kivo::AssetManager::Instance();
        assets.quad = platform::primitives::quad();

        platform::Object* walkable = platform::Object::createDetached("Walkable");
        walkable->setLayer(kWalkableLayer);
        walkable->addComponent<platform::MeshFilter>()->setSharedMesh(assets.quad);
        assets.walkable = walkable->ref();

        platform::Object* renderer = platform::Object::createDetached("GrassRenderer");
        auto* grass = renderer->addComponent<Kivo::GrassRenderer>();
        grass->meshFilter =
            platform::Ref<platform::MeshFilter>(renderer->addComponent<platform::MeshFilter>());
        grass->meshRenderer =
            platform::Ref<platform::MeshRenderer>(renderer->addComponent<platform::MeshRenderer>());
        assets.grassRenderer = renderer->ref();

        platform::Object* side = platform::Object::createDetached("Side");
        platform::Object* ground = platform::Object::create("Ground", side);
        ground->addComponent<platform::BoxCollider>();
        assets.side = side->ref();
    }
};

// What breaks the walkable rule under `block`: cut ground has exactly one active walkable over it (the
// leaf's own, or the block's that took over from its finished children), uncut ground none, and a partly
// cut leaf's walkable carries the plug-in's mesh of its cut cells (4 vertices a cell).
inline void WalkableFaults(const Kivo::GrassBlock& block, bool coveredAbove,
                           std::vector<std::string>& faults) {
    const platform::MeshFilter* walkable = block.Walkable();
    const bool active = walkable && walkable->object().activeSelf();
    const std::string at = "block at (" + std::to_string(block.Position().x) + ", " +
                           std::to_string(block.Position().z) + ") side " +
                           std::to_string(block.SquareSize());
    if (active && coveredAbove) faults.push_back(at + ": covered twice");
    if (active && !block.Finished() && !block.IsLeaf())
        faults.push_back(at + ": unfinished block shows its walkable");
    if (!block.IsLeaf()) {
        for (const auto& child : *block.Children()) {
            if (child) WalkableFaults(*child, coveredAbove || active, faults);
        }
        return;
    }
    if (coveredAbove || !block.Broken()) return;
    if (!active) {
        faults.push_back(at + ": cut leaf without a walkable");
    } else if (!block.Finished()) {
        const auto mesh = walkable->sharedMesh();
        const int vertices = mesh ? mesh->vertexCount() : 0;
        if (vertices != 4 * block.RemovedUnitCount()) {
            faults.push_back(at + ": walkable of " + std::to_string(vertices) + " vertices for " +
                             std::to_string(block.RemovedUnitCount()) + " cut cells");
        }
    }
}

inline std::vector<std::string> WalkableFaults(const Kivo::Field& field) {
    std::vector<std::string> faults;
    for (const auto& root : field.Blocks()) WalkableFaults(*root, false, faults);
    return faults;
}

// Remaining tufts under a block.
inline int UnitCount(const Kivo::GrassBlock& block) {
    if (block.IsLeaf()) return static_cast<int>(block.Units().size());
    int n = 0;
    for (const auto& child : *block.Children()) {
        if (child) n += UnitCount(*child);
    }
    return n;
}

}  // namespace level_test
