// Navigation updates on a field 5 wide and 200 long with a trail cut along its middle, as the squad leaves
// one: a local update of a squad-sized cut (on the main thread, and until its tiles are live) against a
// whole rebuild of the same field. And a path over a chain of islands joined only by links, as a level of
// teleports, vents and jump pads makes one.
#include <benchmark/benchmark.h>

#include <memory>
#include <utility>

#include "bench/support/AllocationCount.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/nav/Nav.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavSourceMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/nav/CutField.h"

namespace {

using platform::Vec3;

constexpr float kLength = 200.0f;

struct Field {
    platform::Engine engine;
    platform::NavSurface* surface = nullptr;
    std::unique_ptr<platform::test::CutField> grass;
    int cuts = 0;

    Field() {
        platform::log::setEcho(false);
        platform::SceneLoader::registerScene("Bench", {});
        platform::SceneLoader::loadFirst("Bench");
        platform::Object* root = platform::Object::create("NavSurface");
        surface = root->addComponent<platform::NavSurface>();
        grass = std::make_unique<platform::test::CutField>(*platform::Object::create("optimizingNav", root),
                                                           *root, kLength);
        for (float z = 0.4f; z < kLength - 0.4f; z += 0.1f) grass->cut({0, 0, z}, 0.4f);
        surface->buildSync();
    }

    // The squad walks along the edge of the trail and widens it: three babies abreast cut the grass the
    // trail had left, a step further on each time. The bounds are those of the field's update over them.
    platform::Bounds squadCut() {
        const float z = 2.0f + 0.1f * static_cast<float>(cuts++);
        for (const float x : {0.55f, 0.85f, 1.15f}) grass->cut({x, 0, z}, 0.4f);
        return platform::test::CutField::regionBounds(*surface, 0.55f, z, 1.15f, z);
    }
};

void BM_NavWholeRebuild(benchmark::State& state) {
    Field field;
    for (auto _ : state) field.surface->buildSync();
    state.counters["tiles"] = field.surface->tileCount();
}
BENCHMARK(BM_NavWholeRebuild)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Each benchmark below times the engine's part of the squad's update; the field's own gathering of its
// walkables (re-parenting them for the call) is left out.

// Snapshot and submission: what the squad's update costs the frame that asks for it, and the heap
// allocations it makes there (the snapshot and the job are the ones it cannot do without).
void BM_NavLocalUpdateMainThread(benchmark::State& state) {
    Field field;
    g_allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const platform::Bounds bounds = field.squadCut();
        field.grass->gather(bounds);
        state.ResumeTiming();
        t_counting = true;
        field.surface->updateRegionAsync({}, bounds, &field.grass->collectRoot());
        t_counting = false;
        state.PauseTiming();
        field.grass->putBack();
        platform::NavSurface::flushSync();
        state.ResumeTiming();
    }
    state.counters["allocs_per_update"] =
        static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_NavLocalUpdateMainThread)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(200);

// From the request until its tiles are live in the mesh.
void BM_NavLocalUpdate(benchmark::State& state) {
    Field field;
    int tiles = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const platform::Bounds bounds = field.squadCut();
        field.grass->gather(bounds);
        state.ResumeTiming();
        field.surface->updateRegionAsync({}, bounds, &field.grass->collectRoot());
        state.PauseTiming();
        field.grass->putBack();
        tiles += field.surface->pendingTileCount();
        state.ResumeTiming();
        platform::NavSurface::flushSync();
    }
    state.counters["tilesPerUpdate"] = benchmark::Counter(tiles, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_NavLocalUpdate)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime()
    ->Iterations(200);

// Islands 2 x 2 every 6 along x, each joined to the next by a one-way link and back by another: a route
// from the first to the last takes every forward link, and each backward one is a way to rule out.
void BM_NavPathAcrossLinks(benchmark::State& state) {
    platform::log::setEcho(false);
    platform::Engine engine;
    platform::SceneLoader::registerScene("Bench", {});
    platform::SceneLoader::loadFirst("Bench");
    platform::Object* root = platform::Object::create("NavSurface");
    auto* surface = root->addComponent<platform::NavSurface>();
    const int islands = static_cast<int>(state.range(0));
    for (int i = 0; i < islands; ++i) {
        const float x = 6.0f * static_cast<float>(i);
        platform::Object* island = platform::Object::create("island", root);
        island->transform().setPosition({x + 1, 0, 1});
        island->addComponent<platform::NavSourceMesh>()->setMesh(
            {{-1, 0, -1}, {-1, 0, 1}, {1, 0, 1}, {1, 0, -1}}, {0, 1, 2, 0, 2, 3});
    }
    surface->buildSync();
    for (int i = 0; i + 1 < islands; ++i) {
        const float x = 6.0f * static_cast<float>(i);
        for (const auto& [from, to] : {std::pair{x + 1.5f, x + 6.5f}, std::pair{x + 6.5f, x + 1.5f}}) {
            auto* link = platform::Object::create("link")->addComponent<platform::NavLink>();
            link->setStartPoint({from, 0, from < to ? 0.5f : 1.5f});
            link->setEndPoint({to, 0, from < to ? 0.5f : 1.5f});
            link->setBidirectional(false);
        }
    }
    platform::NavPath path;
    const Vec3 end{6.0f * static_cast<float>(islands - 1) + 1.0f, 0, 1};
    for (auto _ : state) {
        platform::Nav::calculatePath({1, 0, 1}, end, platform::kNavAllAreas, path);
        benchmark::DoNotOptimize(path.corners.data());
    }
    state.counters["corners"] = static_cast<double>(path.corners.size());
}
BENCHMARK(BM_NavPathAcrossLinks)->Arg(2)->Arg(6)->Arg(12)->Unit(benchmark::kMicrosecond);

}  // namespace
