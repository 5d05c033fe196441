// Navigation updates on a field 5 wide and 200 long with a trail cut along its middle, as the squad leaves
// one: a local update of a squad-sized cut (on the main thread, and until its tiles are live) against a
// whole rebuild of the same field.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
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

// Snapshot and submission: what the squad's update costs the frame that asks for it.
void BM_NavLocalUpdateMainThread(benchmark::State& state) {
    Field field;
    for (auto _ : state) {
        state.PauseTiming();
        const platform::Bounds bounds = field.squadCut();
        field.grass->gather(bounds);
        state.ResumeTiming();
        field.surface->updateRegionAsync({}, bounds, &field.grass->collectRoot());
        state.PauseTiming();
        field.grass->putBack();
        platform::NavSurface::flushSync();
        state.ResumeTiming();
    }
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

}  // namespace
