// Loading a level as the driver does: instantiating its template under the navigation surface, which
// bakes the grass, cuts the carve shapes and builds the whole navigation mesh. Goal: Level01 in at most
// 60 ms.
// Playing a shipped level, the whole game booted on it: the squad runs straight up the field for 600 frames
// (10 s), cutting its way, meeting the guards and whatever else the level holds. Goal for the busiest level,
// Level16: a median main-thread frame of at most 1 ms and at most 20 allocations a frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/BenchGame.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Joystick.h"
#include "platform/input/ScriptedInput.h"

#include "core/AssetManager.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Templates.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/log/Log.h"
#include "platform/math/LayerMask.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/scene/SceneLoader.h"

namespace {

using platform::Object;
using platform::Ref;

// The first scene's grass, walkable and side templates, as the game's start-up sets them.
void wireAssets() {
    Kivo::AssetManager* assets = Kivo::AssetManager::Instance();
    assets->grassRenderer = platform::Resources::load<Object>("Level/GrassRenderer");
    assets->walkable = platform::Resources::load<Object>("Level/Walkable");
    assets->side = platform::Resources::load<Object>("Level/Side");
    assets->quad = platform::Resources::loadShared<platform::Mesh>("Builtin/Quad");
}

void clearChildren(platform::Transform& parent) {
    for (int i = parent.childCount() - 1; i >= 0; --i) platform::destroy(&parent.child(i)->object());
}

// The gameplay scene's driver and navigation objects; the driver is kept from playing a level itself.
platform::NavSurface* makeDriver() {
    Object* driver = Object::create("Driver");
    auto* surface = Object::create("NavSurface", driver)->addComponent<platform::NavSurface>();
    Object* optimizing = Object::create("OptimizingNav", &surface->object());
    Object* active = Object::create("ActiveWalkable", optimizing);
    Object* inactive = Object::create("InactiveWalkable", &surface->object());
    platform::NavSurfaceSettings settings = surface->settings();
    settings.layerMask = platform::LayerMask::fromLayers({8, 17});
    surface->setSettings(settings);
    auto* gameplay = driver->addComponent<Kivo::Gameplay>();
    gameplay->setEnabled(false);
    gameplay->navSurface = Ref<platform::NavSurface>(surface);
    gameplay->optimizingNav = Ref<platform::Transform>(&optimizing->transform());
    gameplay->activeWalkable = Ref<platform::Transform>(&active->transform());
    gameplay->inactiveWalkable = Ref<platform::Transform>(&inactive->transform());
    return surface;
}

void BM_LevelLoad(benchmark::State& state, const std::string& path) {
    platform::log::setEnabled(false);
    platform::Engine engine;
    platform::SceneLoader::registerScene("Bench", [](platform::SceneRef) {});
    platform::SceneLoader::loadFirst("Bench");
    wireAssets();
    platform::NavSurface* surface = makeDriver();
    platform::Transform* walkables = Kivo::Gameplay::Instance->InactiveWalkable();
    const Ref<Object> source = platform::Resources::load<Object>(path);
    Kivo::Level* level = source ? source->getComponent<Kivo::Level>() : nullptr;
    if (!level) {
        state.SkipWithError("no level template");
        return;
    }
    for (auto _ : state) {
        Kivo::Level* copy = platform::instantiate(Ref<Kivo::Level>(level), &surface->object());
        state.PauseTiming();
        // A level's end unloads the whole gameplay scene, its parked walkables included.
        platform::destroy(&copy->object());
        clearChildren(*walkables);
        platform::TestClock::step();
        state.ResumeTiming();
    }
    engine.shutdown();
    platform::log::setEnabled(true);
}

// The shipped template's text, read before the bench game swaps the content root.
std::string ShippedLevel(const std::string& path) {
    std::ifstream file(platform::Resources::contentRoot() / (path + ".tpl.json"));
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

double Median(std::vector<double> values) {
    if (values.empty()) return 0;
    const auto middle = values.begin() + static_cast<std::ptrdiff_t>(values.size() / 2);
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

void BM_LevelFrame(benchmark::State& state, const std::string& path) {
    const std::string level = ShippedLevel(path);
    if (level.empty()) {
        state.SkipWithError("no level template");
        return;
    }
    BenchGame game("level-frame", level);
    // The first tap starts the level; then the stick stays pushed straight ahead.
    game.Input().press({540, 700}).nextFrame().release().nextFrame(5);
    for (int i = 0; i < 30; ++i) platform::TestClock::step();
    Kivo::Joystick* stick = Kivo::BabyGroup::Instance ? Kivo::BabyGroup::Instance->Joystick() : nullptr;
    if (!stick) {
        state.SkipWithError("no squad");
        return;
    }
    stick->input = {0.0f, 1.0f};
    const Kivo::Baby* leader = Kivo::BabyGroup::Instance->LeaderBaby();
    const float startZ = leader ? leader->transform().position().z : 0.0f;
    std::vector<double> frameMs;
    frameMs.reserve(static_cast<std::size_t>(state.max_iterations));
    g_allocations = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        t_counting = true;
        platform::TestClock::step();
        t_counting = false;
        frameMs.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    state.counters["median_frame_ms"] = Median(frameMs);
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations());
    // The leader of the end (the first may have fallen on the way).
    const Kivo::Baby* last = Kivo::BabyGroup::Instance->LeaderBaby();
    state.counters["leader_dz"] = last ? last->transform().position().z - startZ : 0.0f;
}

}  // namespace

BENCHMARK_CAPTURE(BM_LevelLoad, Level01, std::string("Levels/Level01"))->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_LevelFrame, Level16, std::string("Levels/Level16"))->Iterations(600)->Unit(benchmark::kMillisecond);
