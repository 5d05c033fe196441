/*
 * Connects the desktop window to the engine and drives the main loop. installDesktopBackends()
 * sets up picture, sound and the opener of addresses; run() then repeats events, frame and pacing
 * until the engine stops or the frame limit is reached, and shuts the engine down. The present
 * callback given to the renderer holds a reference to the window, so the window must outlive that
 * renderer.
 */
#include "platform/backend/desktop/DesktopRunner.h"

#include <SDL.h>

#include <filesystem>

#include "platform/audio/AudioWorld.h"
#include "platform/backend/desktop/DesktopInput.h"
#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/backend/desktop/GlRenderBackend.h"
#include "platform/backend/desktop/SdlAudioBackend.h"
#include "platform/backend/desktop/UiDrawer.h"
#include "platform/engine/Application.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"

namespace platform::desktop {
namespace {

constexpr double kFixedDelta = 1.0 / 60.0;

void followWindowSize(const DesktopWindow& window) {
    if (RenderWorld* world = RenderWorld::current())
        world->setScreenSize(window.pixelWidth(), window.pixelHeight());
}

// Focus and pause are separate signals: losing focus alone does not pause, minimizing does.
// Resizes are passed over here because pumpEvents() reads the window's size on each call.
void handleWindowEvent(Engine& engine, const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            engine.postFocusChange(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            engine.postFocusChange(false);
            break;
        case SDL_WINDOWEVENT_MINIMIZED:
            engine.postPauseChange(true);
            break;
        case SDL_WINDOWEVENT_RESTORED:
            engine.postPauseChange(false);
            break;
        default:
            break;
    }
}

void requestScreenshot(const std::string& path) {
    // Made absolute now, so a later change of the working directory does not move the picture.
    if (RenderWorld* world = RenderWorld::current())
        world->requestCapture(std::filesystem::absolute(path).string());
}

// Seconds since the previous call (the first call answers one 60th).
class FrameClock {
public:
    double tick() {
        const Uint64 now = SDL_GetPerformanceCounter();
        // A last_ of 0 means there was no earlier call. Counter ticks divided by the counter's
        // frequency give seconds.
        const double delta =
            last_ ? static_cast<double>(now - last_) / static_cast<double>(SDL_GetPerformanceFrequency())
                  : kFixedDelta;
        last_ = now;
        return delta;
    }

private:
    Uint64 last_ = 0;
};

// Sleeps off what is left of the frame at the target rate; with no target, vsync paces the swap.
void pace(Uint64 frameStart, int targetFps) {
    if (targetFps <= 0) return;
    const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) /
                           static_cast<double>(SDL_GetPerformanceFrequency());
    // At 60 frames a second, a frame that took 10 ms has about 6.7 ms left. SDL_Delay takes whole
    // milliseconds, so 6 are slept; a rest of 1 ms or less is not slept at all.
    const double left = 1.0 / targetFps - elapsed;
    if (left > 0.001) SDL_Delay(static_cast<Uint32>(left * 1000.0));
}

}  // namespace

std::unique_ptr<GlRenderBackend> makeRenderer(std::function<void()> present) {
    auto backend = std::make_unique<GlRenderBackend>(std::move(present));
    // The interface goes over every camera's picture, drawn with the renderer's own glyphs.
    auto ui = std::make_shared<UiDrawer>(backend->glyphAtlas());
    // The lambda shares ownership of the drawer, which keeps it alive for as long as the renderer
    // holds the overlay.
    backend->setOverlay([ui](GlRenderBackend& gl, int width, int height) { ui->draw(gl, width, height); });
    return backend;
}

void installDesktopBackends(DesktopWindow& window) {
    if (RenderWorld* world = RenderWorld::current()) {
        world->setBackend(makeRenderer([&window] { window.swap(); }));
        // Gives the engine the real size at once, before the first pumpEvents().
        followWindowSize(window);
    }
    if (AudioWorld* audio = AudioWorld::current()) {
        // When opening fails, the back-end already in place stays, so sound calls still have one
        // to go to.
        if (auto sound = SdlAudioBackend::open()) audio->setBackend(std::move(sound));
    }
    Application::setUrlOpener(&Application::openInSystemBrowser);
}

void DesktopRunner::pumpEvents(Engine& engine, const DesktopWindow& window) {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) {
            // The rest of the queue is still handled. run() tests isRunning() only between frames,
            // so the current turn's frame is still run.
            Application::quit();
        } else if (event.type == SDL_WINDOWEVENT &&
                   event.window.windowID == SDL_GetWindowID(window.handle())) {
            handleWindowEvent(engine, event.window);
        } else {
            // Events of other windows also end up here, where feedInput() ignores window events.
            feedInput(event, window);
        }
    }
    // Read every frame rather than on resize events alone, which some window systems send late or merge.
    followWindowSize(window);
}

int DesktopRunner::run(Engine& engine, DesktopWindow& window, const DesktopRunOptions& options) {
    // A limit of 0 counts as fixed too, and runs no frame.
    const bool fixed = options.maxFrames >= 0;
    FrameClock clock;
    int frames = 0;
    while (engine.isRunning() && (!fixed || frames < options.maxFrames)) {
        // Taken before the events are read, so the time they cost counts towards the frame that
        // pace() fills up.
        const Uint64 start = SDL_GetPerformanceCounter();
        pumpEvents(engine, window);
        // Requested before the last frame runs, so that frame can be the one captured: with a
        // limit of 10, when 9 are done.
        if (fixed && frames + 1 == options.maxFrames && !options.screenshot.empty())
            requestScreenshot(options.screenshot);
        const double delta = clock.tick();
        engine.runFrame(fixed ? kFixedDelta : delta);
        ++frames;
        if (!fixed) pace(start, engine.targetFrameRate());
    }
    engine.shutdown();
    return frames;
}

}  // namespace platform::desktop
