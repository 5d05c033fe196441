// Instantiating a level-sized template: N objects, two components each, every one with references into
// the template (to the root, to its own counter) that the copy must re-point. Goal: 50 objects in at
// most 0.5 ms.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneLoader.h"

namespace {

using namespace platform;

class BenchCounter : public Behaviour {
public:
    int total = 0;
};

class BenchMover : public Behaviour {
public:
    float speed = 1.0f;
    std::vector<Vec3> points;
    Ref<Transform> target;
    Ref<BenchCounter> counter;
    Ref<Object> parentObject;
    // Goes through `counter` without a null check, so the reference must be resolved before this
    // runs. A reference still leading into the template would add to the template's counter
    // instead of the copy's own.
    void onCreate() override { ++counter->total; }
};

}  // namespace

MEADOWRAID_TYPE(BenchCounter, "BenchCounter") {
    type.field("total", &BenchCounter::total);
}

MEADOWRAID_TYPE(BenchMover, "BenchMover") {
    type.field("speed", &BenchMover::speed);
    type.field("points", &BenchMover::points);
    type.field("target", &BenchMover::target);
    type.field("counter", &BenchMover::counter);
    type.field("parentObject", &BenchMover::parentObject);
}

namespace {

// A node at `path` ("" for the root) with its children, until `remaining` objects have been made.
Json node(const std::string& name, const std::string& path, const std::string& parentPath, int& remaining) {
    // The count is shared by reference through the whole recursion and each node takes itself off
    // first, so the loop below sees what earlier children and their descendants have used.
    --remaining;
    Json fields = {{"speed", 2.5},
                   {"points", Json::array({Json::array({0, 0, 0}), Json::array({1, 0, 2})})},
                   {"target", {{"object", ""}}},
                   {"counter", {{"object", path}}},
                   {"parentObject", {{"object", parentPath}}}};
    Json n = {{"name", name},
              {"position", Json::array({1, 0, 0})},
              {"components",
               Json::array({{{"type", "BenchCounter"}}, {{"type", "BenchMover"}, {"fields", fields}}})}};
    Json children = Json::array();
    for (int i = 0; i < 7 && remaining > 0; ++i) {
        const std::string childName = name + "_" + std::to_string(i);
        // The path grows by one name per level, as in Group0, then Group0/Group0_0, and this
        // node's own path becomes the child's `parentPath`.
        children.push_back(
            node(childName, path.empty() ? childName : path + "/" + childName, path, remaining));
    }
    n["children"] = std::move(children);
    return n;
}

// Breadth is what levels have: wide and shallow.
Json templateOf(int objects) {
    Json root = {{"name", "Level"}, {"children", Json::array()}};
    // The root counts as one object but gets no components: 50 leaves 49 for the nodes below it,
    // so a copy holds 49 movers and 49 counters.
    int remaining = objects - 1;
    for (int i = 0; remaining > 0; ++i) {
        const std::string name = "Group" + std::to_string(i);
        root["children"].push_back(node(name, name, "", remaining));
    }
    return root;
}

void BM_InstantiateTemplate(benchmark::State& state) {
    log::setEnabled(false);
    const auto root = std::filesystem::temp_directory_path() / "meadowraid_bench_templates";
    std::filesystem::create_directories(root);
    // The temporary stream is flushed and closed at the end of this statement, so the file is
    // complete before it is loaded below.
    std::ofstream(root / "Level.tpl.json") << templateOf(static_cast<int>(state.range(0))).dump();

    Engine engine;
    SceneLoader::registerScene("Bench", [](SceneRef) {});
    SceneLoader::loadFirst("Bench");
    Resources::setContentRoot(root);
    const Ref<Object> level = Resources::load<Object>("Level");
    // The template's root has no mover, so the check takes its first child and asks whether that
    // mover's `counter` resolved too.
    const auto* firstMover =
        level ? level->transform().child(0)->object().getComponent<BenchMover>() : nullptr;
    if (!firstMover || !firstMover->counter) {
        state.SkipWithError("the bench template did not load whole");
        return;
    }

    std::vector<Object*> copies;
    for (auto _ : state) {
        copies.push_back(instantiate(level));
        // Copies are destroyed in batches with the timer stopped. That caps the list at 64 copies,
        // 3,200 objects at 50 each, and spreads the cost of pausing over 64 iterations.
        if (copies.size() == 64) {
            state.PauseTiming();
            for (Object* c : copies) destroy(c);
            copies.clear();
            TestClock::step();
            state.ResumeTiming();
        }
    }
    state.counters["objects"] = static_cast<double>(state.range(0));
    // Up to 63 copies can be left over from the last batch; shutting down before logging is turned
    // back on keeps this step quiet.
    engine.shutdown();
    log::setEnabled(true);
}

}  // namespace

BENCHMARK(BM_InstantiateTemplate)->Arg(50)->Unit(benchmark::kMicrosecond);
