#pragma once
// Runs the game in the window: each loop turn takes the window's events (input, resizes, focus, closing),
// runs one engine frame and paces to the target frame rate. The display size follows the window's
// drawable size, so screen-space interfaces stay anchored through a resize.

#include <functional>
#include <memory>
#include <string>

namespace platform {
class Engine;
}

namespace platform::desktop {

class DesktopWindow;
class GlRenderBackend;

struct DesktopRunOptions {
    // < 0: until the game quits or the window closes. With a limit, every frame is 1/60 s long (not the
    // wall clock), so a run and its screenshot come out the same each time.
    int maxFrames = -1;
    // Written as PNG after the last frame of a limited run (empty: none). Any path; its folder must exist.
    std::string screenshot;
};

// The OpenGL renderer with the interface drawn over every frame; `present` shows a finished frame (on the
// render thread, which owns the GL context from here on).
std::unique_ptr<GlRenderBackend> makeRenderer(std::function<void()> present = {});

// Makes the OpenGL renderer (presenting to the window) and the SDL audio output the engine's back-ends, and
// the system browser the opener of addresses.
// Without an audio device the game runs on silently, with one log line saying so.
void installDesktopBackends(DesktopWindow& window);

class DesktopRunner {
public:
    // Takes what the window reported since the last call: input, resizes, focus, closing.
    static void pumpEvents(Engine& engine, const DesktopWindow& window);

    // Shuts the engine down at the end. Returns the number of frames run.
    static int run(Engine& engine, DesktopWindow& window, const DesktopRunOptions& options);
};

}  // namespace platform::desktop
