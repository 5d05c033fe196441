// One frame of 20 guards' own work, the whole game booted: each guard's step (its patrol's waypoint check,
// its look for babies and for corpses: one fan of sight rays, then every baby of a 20-baby squad standing
// nearby weighed against it) and the rebuild of each cone's drawn sector (its rays, edge searches and
// mesh). The guards patrol a cut yard with a few pillars, so cones meet walls as they walk. The engine's
// own frame (navigation, physics, tweens, the squad) runs untimed between the timed parts, and every
// allocation on the main thread during the timed parts is counted.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench/support/AllocationCount.h"
#include "bench/support/BenchGame.h"
#include "combat/ArcView.h"
#include "combat/RedMan.h"
#include "level/BabyGroup.h"
#include "platform/engine/TestClock.h"
#include "platform/input/ScriptedInput.h"
#include "platform/object/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Search.h"

namespace {

constexpr int kBabies = 20;
constexpr int kRowWidth = 5;
constexpr float kSpacing = 0.3f;
constexpr int kGuardColumns = 4;

// Built by appending: GCC 12 warns falsely about chains of string additions.
std::string Vec(float x, float z) {
    std::string text = "[";
    text += std::to_string(x);
    text += ", 0, ";
    text += std::to_string(z);
    text += "]";
    return text;
}

// Patrol guards in rows across the yard, each walking 0.8 to its side and back.
std::string Guards(int count) {
    std::string guards;
    for (int i = 0; i < count; ++i) {
        const float x = -1.8f + static_cast<float>(i % kGuardColumns) * 1.0f;
        const float z = 4.0f + static_cast<float>(i / kGuardColumns) * 1.5f;
        if (i > 0) guards += ",";
        guards += R"({"template": "Characters/Guard", "name": "Guard)";
        guards += std::to_string(i);
        guards += R"(", "position": )";
        guards += Vec(x, z);
        guards += R"(, "rotation": [0, 90, 0], "overrides": [{"object": "PatrolPath", "component": "GamePath",
          "fields": {"editor_points": [[0.8, 0, 0]]}}]})";
    }
    return guards;
}

std::string Squad() {
    std::string squad;
    for (int i = 0; i < kBabies; ++i) {
        const float x = (static_cast<float>(i % kRowWidth) - 2.0f) * kSpacing;
        const float z = -1.2f - static_cast<float>(i / kRowWidth) * kSpacing;
        if (i > 0) squad += ",";
        squad += R"({"template": "Characters/Baby", "name": "Baby)";
        squad += std::to_string(i);
        squad += R"(", "position": )";
        squad += Vec(x, z);
        squad += "}";
    }
    return squad;
}

std::string Pillar(float x, float z) {
    std::string pillar = R"({"name": "Pillar", "layer": 17, "position": [)";
    pillar += std::to_string(x);
    pillar += ", 0.6, ";
    pillar += std::to_string(z);
    pillar += R"(], "components": [{"type": "BoxCollider", "fields": {"size": [0.4, 1.2, 0.4]}}]})";
    return pillar;
}

std::string BenchLevel(int guards) {
    std::string level = R"({"components": [
  {"type": "Field", "fields": {"length": 3, "grassSkin": {"asset": "Grass/Meadow"}}},
  {"type": "Level", "fields": {"field": {"object": ""}, "shipName": "Ship"}}],
 "children": [
  {"name": "Carve", "children": [
    {"name": "Start", "position": [0, 0, -1.8], "scale": [1.6, 1, 1.6],
     "components": [{"type": "CircleCarve", "fields": {"disableAfterCarve": true}}]},
    {"name": "Yard", "position": [0, 0, 7.5], "scale": [4.6, 9, 1],
     "components": [{"type": "RectangleCarve", "fields": {"disableAfterCarve": true}}]}]},
  {"name": "Squad", "children": [)";
    level += Squad();
    level += R"(]}, {"name": "Enemies", "children": [)";
    level += Guards(guards);
    level += R"(]}, {"name": "Static", "children": [)";
    level += Pillar(-1.3f, 6.0f) + ",";
    level += Pillar(0.7f, 7.5f) + ",";
    level += Pillar(-0.3f, 9.5f) + ",";
    level += Pillar(1.6f, 10.5f);
    level += "]}]}\n";
    return level;
}

struct GuardsRun {
    BenchGame game;
    std::vector<Kivo::RedMan*> guards;
    std::vector<Kivo::ArcView*> cones;

    explicit GuardsRun(int count) : game("guards", BenchLevel(count)) {
        // The first tap starts the level; the squad then stands while the guards walk.
        game.Input().press({540, 700}).nextFrame().release().nextFrame(5);
        for (int i = 0; i < 120; ++i) platform::TestClock::step();
        // From here the engine's frame leaves the guards and their cones to the timed part.
        for (Kivo::RedMan* guard : platform::findAll<Kivo::RedMan>()) {
            guards.push_back(guard);
            cones.push_back(guard->arcView.get());
            guard->setEnabled(false);
            if (Kivo::ArcView* cone = guard->arcView.get()) cone->setEnabled(false);
        }
    }
};

void BM_GuardsFrame(benchmark::State& state) {
    GuardsRun run(static_cast<int>(state.range(0)));
    std::vector<platform::Vec3> from;
    for (const Kivo::RedMan* guard : run.guards) from.push_back(guard->transform().position());
    g_allocations = 0;
    for (auto _ : state) {
        state.PauseTiming();
        platform::TestClock::step();
        state.ResumeTiming();
        t_counting = true;
        for (Kivo::RedMan* guard : run.guards) guard->onFrame();
        for (Kivo::ArcView* cone : run.cones)
            if (cone) cone->onLateFrame();
        t_counting = false;
    }
    float moved = 0;
    for (std::size_t i = 0; i < run.guards.size(); ++i)
        moved += platform::Vec3::distance(from[i], run.guards[i]->transform().position());
    double outline = 0;
    for (const Kivo::ArcView* cone : run.cones)
        if (const auto* filter = cone ? cone->viewRender->getComponent<platform::MeshFilter>() : nullptr)
            outline += filter->sharedMesh() ? filter->sharedMesh()->vertexCount() - 1 : 0;
    state.counters["outline"] = outline / static_cast<double>(run.cones.size());
    state.counters["moved"] = moved / static_cast<float>(run.guards.size());
    int patrolling = 0;
    for (const Kivo::RedMan* guard : run.guards)
        patrolling += guard->State() == Kivo::RedMan::MState::Patrol ||
                      guard->State() == Kivo::RedMan::MState::PartolRotate;
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations());
    state.counters["guards"] = static_cast<double>(run.guards.size());
    state.counters["patrolling"] = patrolling;
    state.counters["babies"] = static_cast<double>(Kivo::BabyGroup::Instance->Babies().size());
}
BENCHMARK(BM_GuardsFrame)->Arg(20)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace
