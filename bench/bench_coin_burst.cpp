// The coin burst with about 50 coins in the air at once, each going through its jump, landing wait and
// flight to a moving target: the cost of one frame, whether the pool still grows once it holds them all
// (pool_grew stays 0: no coin object is made after that), and the heap allocations a frame makes then.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "bench/support/AllocationCount.h"
#include "level/CollectCoinEffect.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneLoader.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;
// Ten coins a burst, one burst every 32 frames: a coin lives about 2.65 s (160 frames), so about 50 fly.
constexpr int kCoinsPerBurst = 10;
constexpr int kFramesPerBurst = 32;

void BM_CoinBurst(benchmark::State& state) {
    platform::log::setEcho(false);
    platform::Engine engine;
    platform::SceneLoader::registerScene("Bench", {});
    platform::SceneLoader::loadFirst("Bench");
    platform::Object* holder = platform::Object::create("Templates");
    holder->setActive(false);
    platform::Object* coin = platform::Object::create("Coin", holder);
    platform::Object* burst = platform::Object::create("CoinBurst");
    burst->setActive(false);
    auto* effect = burst->addComponent<Kivo::CollectCoinEffect>();
    effect->coinTemplate = platform::Ref<platform::Object>(coin);
    effect->cachedCoinCount = static_cast<int>(state.range(0));
    effect->coinNumberMin = effect->coinNumberMax = kCoinsPerBurst;
    burst->setActive(true);
    platform::Transform& target = platform::Object::create("Leader")->transform();

    int frame = 0;
    const auto step = [&] {
        if (frame++ % kFramesPerBurst == 0) effect->Collect({0.0f, 0.0f, 0.0f}, &target, false, false);
        target.setPosition({0.0f, 0.0f, static_cast<float>(frame % 120) * 0.01f});
        engine.runFrame(kFrame);
    };
    for (int i = 0; i < 60 * kFramesPerBurst; ++i) step();  // the pool grows to what flies at once
    const std::size_t grown = effect->CoinPool().size();
    g_allocations = 0;
    for (auto _ : state) {
        t_counting = true;
        step();
        t_counting = false;
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(g_allocations.load()) / static_cast<double>(state.iterations());
    state.counters["pool"] = static_cast<double>(effect->CoinPool().size());
    state.counters["pool_grew"] = static_cast<double>(effect->CoinPool().size() - grown);
    state.counters["in_flight"] = static_cast<double>(effect->MoveCoins().size());
}
BENCHMARK(BM_CoinBurst)->Arg(50)->Unit(benchmark::kMicrosecond);

}  // namespace
