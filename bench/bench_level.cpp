// Loading a level as the driver does: instantiating its template under the navigation surface, which
// bakes the grass, cuts the carve shapes and builds the whole navigation mesh. Goal: Level01 in at most
// 60 ms.
#include <benchmark/benchmark.h>

#include <string>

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

}  // namespace

BENCHMARK_CAPTURE(BM_LevelLoad, Level01, std::string("Levels/Level01"))->Unit(benchmark::kMillisecond);
