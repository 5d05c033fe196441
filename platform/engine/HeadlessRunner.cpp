/*
 * Feeds the engine computed deltas instead of measured time, so frames run back to back without
 * waiting.
 */
#include "platform/engine/HeadlessRunner.h"

#include "platform/engine/Engine.h"

namespace platform {

int HeadlessRunner::run(Engine& engine, int maxFrames) {
    constexpr double kDefaultDelta = 1.0 / 60.0;
    int frames = 0;
    while (engine.isRunning() && (maxFrames < 0 || frames < maxFrames)) {
        // Read before each frame, so a rate changed to 30 makes the next delta 1/30 s.
        int fps = engine.targetFrameRate();
        engine.runFrame(fps > 0 ? 1.0 / fps : kDefaultDelta);
        ++frames;
    }
    engine.shutdown();
    return frames;
}

}  // namespace platform
