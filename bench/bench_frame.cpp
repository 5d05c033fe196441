// One frame of the loop with many behaviours whose only per-frame hook is empty: the cost of dispatch.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneLoader.h"

namespace {

struct EmptyFrame : platform::Behaviour {
    void onFrame() override {}
};

void BM_FrameEmptyBehaviours(benchmark::State& state) {
    platform::log::setEcho(false);
    platform::Engine engine;
    platform::SceneLoader::registerScene("Bench", {});
    platform::SceneLoader::loadFirst("Bench");
    for (int i = 0; i < state.range(0); ++i) platform::Object::create("b")->addComponent<EmptyFrame>();
    engine.runFrame(1.0 / 60.0);  // starts them
    for (auto _ : state) engine.runFrame(1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_FrameEmptyBehaviours)->Arg(2000)->Unit(benchmark::kMicrosecond);

}  // namespace
