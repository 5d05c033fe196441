// One frame of the busiest level in the window: the whole game booted on the level, drawn by the desktop
// renderer into a hidden window, the squad running straight ahead with the stick pushed. The time is the
// main thread's CPU time for the whole frame (play, draw lists, the packet handed over); the render
// thread's CPU time for its GL work runs beside it in "render_thread_ms", and "wall_ms" is the frame's
// wall time including any wait for the render thread. The goal is 2 ms of main-thread time.
// Needs a display (Xvfb with the software renderer in CI); without one it reports an error and measures
// nothing.
#include <benchmark/benchmark.h>
#include <time.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "bench/support/BenchGame.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "level/Joystick.h"
#include "platform/assets/Resources.h"
#include "platform/backend/desktop/DesktopRunner.h"
#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/backend/desktop/GlRenderBackend.h"
#include "platform/engine/TestClock.h"
#include "platform/input/InputScript.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"

namespace {

namespace fs = std::filesystem;

// Played while the level asked for is not in the content yet: the busiest of the levels built so far.
constexpr const char* kStandIn = "Level03";

double threadSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The level template's text: `name` from the shipped levels, or the stand-in when it is not there.
std::string LevelTemplate(const std::string& name, std::string& played) {
    const fs::path levels = fs::path(platform::Resources::contentRoot()) / "Levels";
    played = fs::exists(levels / (name + ".tpl.json")) ? name : kStandIn;
    std::ifstream in(levels / (played + ".tpl.json"));
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void BM_DesktopLevelFrame(benchmark::State& state, const std::string& level) {
    platform::log::setEcho(false);
    platform::desktop::WindowSettings settings;
    settings.hidden = true;
    settings.vsync = false;
    auto opened = platform::desktop::DesktopWindow::open(settings);
    if (!opened.window) {
        state.SkipWithError(opened.message.c_str());
        return;
    }
    platform::desktop::DesktopWindow& window = *opened.window;
    std::string played;
    const std::string text = LevelTemplate(level, played);
    // The render thread's CPU clock, read on it after every presented frame.
    std::atomic<double> renderSeconds{0.0};
    double main = 0.0;
    double wall = 0.0;
    double render = 0.0;
    platform::Display::setSize(platform::InputScript::kScreenWidth, platform::InputScript::kScreenHeight);
    {
        BenchGame game("desktop-level", text);
        platform::RenderWorld& world = *platform::RenderWorld::current();
        auto backend = platform::desktop::makeRenderer([&window, &renderSeconds] {
            window.swap();
            renderSeconds = threadSeconds();
        });
        platform::desktop::GlRenderBackend& gl = *backend;
        world.setBackend(std::move(backend));
        world.setScreenSize(platform::InputScript::kScreenWidth, platform::InputScript::kScreenHeight);
        // The first tap starts the level; then the stick stays pushed straight ahead. The first frames
        // upload the level's meshes and textures and are not timed.
        game.Input().press({270, 260}).nextFrame().release().nextFrame(5);
        for (int i = 0; i < 30; ++i) platform::TestClock::step();
        Kivo::BabyGroup* squad = Kivo::BabyGroup::Instance.get();
        if (!squad || !squad->LeaderBaby()) {
            state.SkipWithError(("the level " + played + " has no squad").c_str());
            return;
        }
        squad->Joystick()->input = {0.0f, 1.0f};
        for (int i = 0; i < 30; ++i) platform::TestClock::step();
        const float startZ = squad->LeaderBaby()->transform().position().z;
        gl.finish();
        const double renderStart = renderSeconds;
        const auto wallStart = std::chrono::steady_clock::now();
        for (auto _ : state) {
            const double t0 = threadSeconds();
            platform::TestClock::step();
            const double t1 = threadSeconds();
            state.SetIterationTime(t1 - t0);
            main += t1 - t0;
        }
        gl.finish();
        // A picture of the last frame, to see what was timed.
        if (const char* path = std::getenv("BENCH_CAPTURE")) gl.capture(path);
        wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        render = renderSeconds - renderStart;
        // How far the squad ran while timed: it must have run for the frames to count.
        if (squad->LeaderBaby())
            state.counters["leader_dz"] = squad->LeaderBaby()->transform().position().z - startZ;
        // 1 when the level was still being played at the end, so no timed frame was the finish's.
        const Kivo::Gameplay* gameplay = Kivo::Gameplay::Instance.get();
        state.counters["still_playing"] = gameplay && gameplay->Playing() ? 1.0 : 0.0;
    }
    const double frames = static_cast<double>(state.iterations());
    state.counters["main_thread_ms"] = main / frames * 1e3;
    state.counters["render_thread_ms"] = render / frames * 1e3;
    state.counters["wall_ms"] = wall / frames * 1e3;
    state.SetLabel(played);
}
// 300 frames: 5 s of play, the squad still on its way to the ship.
BENCHMARK_CAPTURE(BM_DesktopLevelFrame, Level16, std::string("Level16"))
    ->UseManualTime()
    ->Iterations(300)
    ->Unit(benchmark::kMillisecond);

}  // namespace
