// The grass of a fresh field of 6 roots (38.4 long, 18 432 tufts of 10 vertices): a squad-sized circle cut
// with its counts and walkables, and the rebuild of one fully grown quadrant's mesh.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/AssetManager.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/GrassBlock.h"
#include "level/GrassRenderer.h"
#include "level/GrassSkin.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/scene/SceneLoader.h"

namespace {

using platform::Vec3;

constexpr int kRoots = 6;
constexpr float kCutRadius = 0.4f;
// Twice kCutRadius, so neighbouring circles just touch. Raise the radius without the spacing and
// later cuts would meet tufts that are already gone.
constexpr float kCutSpacing = 0.8f;  // cuts this far apart never overlap, so each one meets fresh grass

// A tuft like the content's: a fan of 10 vertices and 8 triangles.
std::shared_ptr<platform::Mesh> Tuft() {
    auto mesh = platform::Mesh::create("Tuft");
    std::vector<Vec3> vertices{{0, 0.25f, 0}};
    std::vector<std::uint32_t> triangles;
    // Vertex 0 is the tip, 0.25 up, and the nine others lie on the ground 0.06 from the centre.
    // They stand 0.7 rad apart, so the last is at 5.6 rad, short of a full turn, and the fan stays
    // open.
    for (int i = 0; i < 9; ++i) {
        const float a = static_cast<float>(i) * 0.7f;
        vertices.push_back({0.06f * std::cos(a), 0, 0.06f * std::sin(a)});
        // Ground point i sits at index i + 1, behind the tip, so each triangle joins the tip, the
        // point before and this one: i = 1 gives {0, 1, 2} and i = 8 gives {0, 8, 9}. Point 0 has
        // none before it and adds no triangle.
        if (i > 0)
            triangles.insert(triangles.end(),
                             {0, static_cast<std::uint32_t>(i), static_cast<std::uint32_t>(i + 1)});
    }
    mesh->setVertices(vertices);
    mesh->setUv(std::vector<platform::Vec2>(vertices.size()));
    mesh->setNormals(std::vector<Vec3>(vertices.size(), Vec3::up()));
    mesh->setTriangles(triangles);
    return mesh;
}

struct GrassField {
    // Declared first, so it exists before the constructor makes any object and is destroyed after
    // the other members.
    platform::Engine engine;
    platform::NavSurface* surface = nullptr;
    Kivo::Field* field = nullptr;
    std::shared_ptr<Kivo::GrassSkin> skin = std::make_shared<Kivo::GrassSkin>();

    GrassField() {
        platform::log::setEcho(false);
        platform::SceneLoader::registerScene("Bench", {});
        platform::SceneLoader::loadFirst("Bench");
        // A fixed seed, set before the first field is laid, so that draws from platform::Random
        // repeat from run to run.
        platform::Random::seed(7);
        platform::Object* root = platform::Object::create("NavSurface");
        surface = root->addComponent<platform::NavSurface>();
        platform::NavSurfaceSettings settings;
        settings.layerMask = platform::LayerMask::fromLayers({8, 17});
        surface->setSettings(settings);
        platform::Object* optimizing = platform::Object::create("OptimizingNav", root);
        platform::Object* driverObject = platform::Object::create("Gameplay");
        // Never activated here: the driver only holds the references below, and Instance is set by
        // hand.
        driverObject->setActive(false);
        auto* driver = driverObject->addComponent<Kivo::Gameplay>();
        driver->navSurface = platform::Ref<platform::NavSurface>(surface);
        driver->optimizingNav = platform::Ref<platform::Transform>(&optimizing->transform());
        driver->activeWalkable = platform::Ref<platform::Transform>(
            &platform::Object::create("ActiveWalkable", optimizing)->transform());
        driver->inactiveWalkable = platform::Ref<platform::Transform>(
            &platform::Object::create("InactiveWalkable", root)->transform());
        Kivo::Gameplay::Instance = platform::Ref<Kivo::Gameplay>(driver);
        // Templates and skin must be ready before Lay, which activates a field at once.
        SetUpTemplates();
        skin->unitSkins.push_back({nullptr, Tuft(), 1});
        Lay();
    }

    // A fresh field in place of the last one.
    void Lay() {
        // Null on the constructor's call. On later calls the old field goes, so pointers into it
        // must be fetched again after Lay.
        if (field) platform::destroy(&field->object());
        platform::Object* level = platform::Object::create("Level", &surface->object());
        // Kept inactive until length, skin and finish are set, so that the field does not come
        // alive half configured.
        level->setActive(false);
        field = level->addComponent<Kivo::Field>();
        field->length = kRoots;
        field->grassSkin = skin;
        field->finish =
            platform::Ref<platform::Transform>(&platform::Object::create("Finish", level)->transform());
        level->setActive(true);
    }

    void SetUpTemplates() {
        Kivo::AssetManager& assets = *Kivo::AssetManager::Instance();
        assets.quad = platform::primitives::quad();
        platform::Object* walkable = platform::Object::createDetached("Walkable");
        // One of the two layers in the surface's mask, so walkables made with this layer count for
        // the navigation surface.
        walkable->setLayer(8);
        walkable->addComponent<platform::MeshFilter>()->setSharedMesh(assets.quad);
        assets.walkable = walkable->ref();
        platform::Object* renderer = platform::Object::createDetached("GrassRenderer");
        auto* grass = renderer->addComponent<Kivo::GrassRenderer>();
        grass->meshFilter =
            platform::Ref<platform::MeshFilter>(renderer->addComponent<platform::MeshFilter>());
        grass->meshRenderer =
            platform::Ref<platform::MeshRenderer>(renderer->addComponent<platform::MeshRenderer>());
        assets.grassRenderer = renderer->ref();
        assets.side = platform::Object::createDetached("Side")->ref();
    }
};

// The cut points of one field: a grid over the strip whose circles never overlap.
std::vector<Vec3> CutPoints() {
    std::vector<Vec3> points;
    // With a BLOCK_WIDTH of 6.4 the strip is 38.4 long, so z runs from -2.8 to 34.8 in 48 rows;
    // with 6 points across, a field gives 288 cuts.
    for (float z = -2.8f; z < Kivo::Field::BLOCK_WIDTH * kRoots - 3.2f; z += kCutSpacing) {
        for (float x = -2.0f; x <= 2.0f; x += kCutSpacing) points.push_back({x, 0, z});
    }
    return points;
}

void BM_GrassCircleCut(benchmark::State& state) {
    GrassField grass;
    const std::vector<Vec3> points = CutPoints();
    std::size_t next = 0;
    for (auto _ : state) {
        // Once every point is used, a new field is laid with the clock stopped, so the timings
        // hold cuts alone.
        if (next == points.size()) {
            state.PauseTiming();
            grass.Lay();
            next = 0;
            state.ResumeTiming();
        }
        benchmark::DoNotOptimize(grass.field->Carve(points[next++], nullptr, kCutRadius));
    }
}
BENCHMARK(BM_GrassCircleCut)->Unit(benchmark::kMicrosecond);

void BM_GrassQuadrantMesh(benchmark::State& state) {
    GrassField grass;
    // The reference stays good through the loop because this benchmark never calls Lay again;
    // nothing is cut either, so the quadrant stays fully grown.
    Kivo::GrassRenderer& renderer = *grass.field->Grass()[3];
    for (auto _ : state) {
        // Marked outdated on every pass, since the pass before has just brought the mesh up to
        // date.
        renderer.Logic()->SetRendererOutdated(true);
        renderer.UpdateMesh();
    }
    state.counters["vertices"] = renderer.Logic()->VertexCount();
}
BENCHMARK(BM_GrassQuadrantMesh)->Unit(benchmark::kMicrosecond);

}  // namespace
