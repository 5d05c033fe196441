// One frame of a squad running over fresh grass, the whole game booted: the joystick's poll, the steering
// of every baby, their cuts, the one local navigation update's main-thread share and the grass display's
// rebuild. The level is the shipped content with a bench level of 6 roots and a squad of N babies in
// place of the level list. Every allocation on the main thread during the timed frames is counted.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCount.h"
#include "bench/support/BenchGame.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Joystick.h"
#include "platform/engine/TestClock.h"
#include "platform/input/ScriptedInput.h"

namespace {

constexpr int kRoots = 6;
constexpr int kRowWidth = 5;
constexpr float kSpacing = 0.3f;

// The bench level: a plain 6-root meadow whose start carve holds the squad in rows of five.
std::string BenchLevel(int babies) {
    std::string squad;
    for (int i = 0; i < babies; ++i) {
        const float x = (static_cast<float>(i % kRowWidth) - 2.0f) * kSpacing;
        const float z = -1.2f - static_cast<float>(i / kRowWidth) * kSpacing;
        if (i > 0) squad += ",";
        squad += R"({"template": "Characters/Baby", "name": "Baby)" + std::to_string(i) +
                 R"(", "position": [)" + std::to_string(x) + ", 0, " + std::to_string(z) + "]}";
    }
    return R"({"components": [
  {"type": "Field", "fields": {"length": )" +
           std::to_string(kRoots) + R"(, "grassSkin": {"asset": "Grass/Meadow"}}},
  {"type": "Level", "fields": {"field": {"object": ""}, "shipName": "Ship"}}],
 "children": [
  {"name": "Carve", "children": [{"name": "Start", "position": [0, 0, -1.8], "scale": [1.6, 1, 1.6],
    "components": [{"type": "CircleCarve", "fields": {"disableAfterCarve": true}}]}]},
  {"name": "Squad", "children": [)" +
           squad + "]}]}\n";
}

struct SquadRun {
    BenchGame game;

    explicit SquadRun(int babies) : game("squad", BenchLevel(babies)) {
        // The first tap starts the level; then the stick stays pushed straight ahead.
        game.Input().press({540, 700}).nextFrame().release().nextFrame(5);
        for (int i = 0; i < 30; ++i) platform::TestClock::step();
        Kivo::BabyGroup::Instance->Joystick()->input = {0.0f, 1.0f};
        for (int i = 0; i < 30; ++i) platform::TestClock::step();
    }
};

void BM_SquadFrame(benchmark::State& state) {
    SquadRun run(static_cast<int>(state.range(0)));
    const Kivo::BabyGroup& squad = *Kivo::BabyGroup::Instance;
    const float startZ = squad.LeaderBaby()->transform().position().z;
    g_allocations = 0;
    for (auto _ : state) {
        t_counting = true;
        platform::TestClock::step();
        t_counting = false;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations());
    state.counters["babies"] = static_cast<double>(squad.Babies().size());
    state.counters["leader_dz"] = squad.LeaderBaby()->transform().position().z - startZ;
}
// 600 frames (10 s of play) stay well inside the 38.4 of grass, so every frame meets fresh grass.
BENCHMARK(BM_SquadFrame)->Arg(20)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
