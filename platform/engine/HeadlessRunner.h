#pragma once
// Runs the game without a window: frames of a fixed real delta (1 / target frame rate, 1/60 s while none
// is set) until the game quits or a frame limit is reached, then shuts the engine down.

namespace platform {

class Engine;

class HeadlessRunner {
public:
    // maxFrames < 0: no limit. Returns the number of frames run.
    static int run(Engine& engine, int maxFrames);
};

}  // namespace platform
