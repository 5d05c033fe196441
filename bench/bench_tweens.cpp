// The tween phase with thousands of endless tweens of mixed kinds running on their own transforms: the
// cost of advancing them once a frame.
#include <benchmark/benchmark.h>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/scene/SceneLoader.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/detail/TweenCore.h"

namespace {

using namespace platform;

// The index picks the kind, so 5,000 tweens split into 1,250 of each. It also sets the x target of
// the moves: tween 4 heads for (4, 1, 0), tween 8 for (8, 1, 0).
TweenHandle makeTween(Transform& t, int i) {
    const float f = static_cast<float>(i);
    switch (i % 4) {
        case 0:
            return tween::move(&t, Vec3(f, 1, 0), 2.0f).setLoops(-1, LoopType::Yoyo);
        case 1:
            return tween::scaleTo(&t, 1.5f, 1.0f).setLoops(-1, LoopType::Yoyo).setEase(Ease::InOutSine);
        case 2:
            return tween::rotateTo(&t, Quat::euler(0, 90, 0), 1.5f).setLoops(-1, LoopType::Yoyo);
        default:
            // A full turn ends in the orientation it began with, so this kind can restart without
            // Yoyo, and linear easing keeps the speed even across the restart.
            return tween::localRotateBy(&t, Vec3(0, 0, 360), 1.0f).setLoops(-1).setEase(Ease::Linear);
    }
}

void BM_Tweens(benchmark::State& state) {
    log::setEcho(false);
    Engine engine;
    SceneLoader::registerScene("Bench", {});
    SceneLoader::loadFirst("Bench");
    for (int i = 0; i < state.range(0); ++i) makeTween(Object::create("t")->transform(), i);
    engine.runFrame(1.0 / 60.0);  // starts them
    auto& runner = engine.facility<detail::TweenRunner>();
    // Calling the runner directly leaves the rest of the frame out of the time.
    for (auto _ : state) runner.update(1.0 / 60.0, 1.0 / 60.0);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_Tweens)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
