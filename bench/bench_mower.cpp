// A mower driving lanes of fresh grass up and down a meadow of 6 roots (38.4 long): each frame it moves
// on, and every tenth of travel it cuts its band and submits the local navigation update over it. The
// level is the shipped mower template on a bench level loaded by the level driver (no squad, no guards), so
// the frame is the mower's. The time is the main thread's (the tile builds run on the navigation
// workers); the builds are applied between frames, outside the timing, so none piles up.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "core/Profile.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/GrassMachine.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/nav/NavSurface.h"
#include "platform/object/Object.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/Files.h"

namespace {

namespace fs = std::filesystem;
using platform::Vec3;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFrames = 600;  // 10 s at 5 a second: 50 of the 90 the lanes hold, all on fresh grass

// Three lanes 1.6 apart: up, across, down, across and up again, from the start of the meadow.
constexpr const char* kBenchLevel = R"({"components": [
  {"type": "Field", "fields": {"length": 6, "grassSkin": {"asset": "Grass/Meadow"}}},
  {"type": "Level", "fields": {"field": {"object": ""}, "shipName": "Ship"}}],
 "children": [
  {"template": "Objects/Mower", "name": "Mower", "position": [-1.6, 0, -2],
   "overrides": [{"object": "", "component": "GrassMachine", "fields": {"usingTriger": false, "Type": "Once",
     "points": [[0, 0, 30], [1.6, 0, 30], [1.6, 0, 0], [3.2, 0, 0], [3.2, 0, 30]]}}]}]}
)";

// The shipped content with the bench level as the only one in the list. Returns the new Resources folder.
fs::path BenchContent(const fs::path& shipped, const fs::path& root) {
    const fs::path resources = root / "Resources";
    fs::create_directories(resources / "Levels");
    for (const fs::directory_entry& entry : fs::directory_iterator(shipped)) {
        const fs::path name = entry.path().filename();
        if (name == "Levels" || name == "LevelsElementsList.csv") continue;
        if (entry.is_directory()) {
            fs::create_directory_symlink(entry.path(), resources / name);
        } else {
            fs::create_symlink(entry.path(), resources / name);
        }
    }
    std::ofstream(resources / "LevelsElementsList.csv") << "Level,Kind,Note\nLevels/Bench,normal,bench\n";
    std::ofstream(resources / "Levels" / "Bench.tpl.json") << kBenchLevel;
    return resources;
}

struct MowerRun {
    fs::path work;
    fs::path shipped = fs::path(platform::Resources::contentRoot()).lexically_normal();
    std::unique_ptr<platform::Engine> engine;
    platform::NavSurface* surface = nullptr;
    Kivo::GrassMachine* mower = nullptr;

    MowerRun() {
        platform::log::setEcho(false);
        work = fs::temp_directory_path() / ("meadowraid-bench-mower-" + std::to_string(::getpid()));
        fs::remove_all(work);
        fs::create_directories(work / "data");
        platform::Files::setDataDirectory(work / "data");
        platform::PrefStore::reset();
        platform::Resources::setContentRoot(BenchContent(shipped, work / "content"));
        platform::Random::seed(7);
        engine = std::make_unique<platform::Engine>();
        platform::SceneLoader::registerScene("Bench", {});
        platform::SceneLoader::loadFirst("Bench");

        // The driver (asleep: only its level loading is wanted) and its navigation objects; it loads the level.
        platform::Object* driverObject = platform::Object::create("Driver");
        driverObject->setActive(false);
        platform::Object* root = platform::Object::create("NavSurface");
        surface = root->addComponent<platform::NavSurface>();
        platform::NavSurfaceSettings settings;
        settings.layerMask = platform::LayerMask::fromLayers({8, 17});
        surface->setSettings(settings);
        platform::Object* optimizing = platform::Object::create("OptimizingNav", root);
        auto* driver = driverObject->addComponent<Kivo::Gameplay>();
        driver->navSurface = platform::Ref<platform::NavSurface>(surface);
        driver->optimizingNav = platform::Ref<platform::Transform>(&optimizing->transform());
        driver->activeWalkable = platform::Ref<platform::Transform>(
            &platform::Object::create("ActiveWalkable", optimizing)->transform());
        driver->inactiveWalkable = platform::Ref<platform::Transform>(
            &platform::Object::create("InactiveWalkable", root)->transform());
        Kivo::Gameplay::Instance = platform::Ref<Kivo::Gameplay>(driver);
        Kivo::Profile::Instance()->SetLevel(1);
        driver->Init();
        mower = driver->Level()->getComponentInChildren<Kivo::GrassMachine>();
        engine->runFrame(kFrame);
        platform::NavSurface::flushSync();
    }
    ~MowerRun() {
        engine.reset();
        platform::Resources::setContentRoot(shipped);
        fs::remove_all(work);
    }
};

void BM_MowerFrame(benchmark::State& state) {
    MowerRun run;
    if (!run.mower) {
        state.SkipWithError("the bench level has no mower");
        return;
    }
    int cuts = 0;
    Vec3 last = run.mower->lastPos;
    for (auto _ : state) {
        run.engine->runFrame(kFrame);
        state.PauseTiming();
        if (Vec3::distance(run.mower->lastPos, last) > 0.0f) ++cuts;
        last = run.mower->lastPos;
        platform::NavSurface::flushSync();
        state.ResumeTiming();
    }
    state.counters["cuts_per_frame"] = static_cast<double>(cuts) / static_cast<double>(state.iterations());
    state.counters["driving"] = run.mower->Actived ? 1 : 0;
    state.counters["tiles"] = run.surface->tileCount();
}
BENCHMARK(BM_MowerFrame)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

}  // namespace
