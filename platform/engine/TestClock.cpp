#include "platform/engine/TestClock.h"

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"

namespace platform {
namespace {

Engine* engineFor(const char* operation) {
    Engine* engine = Engine::current();
    if (!engine) log::error(std::string(operation) + ": no engine is running");
    return engine;
}

}  // namespace

void TestClock::step(double realDelta) {
    if (Engine* e = engineFor("TestClock::step")) e->runFrame(realDelta);
}

int TestClock::run(double seconds, double delta) {
    Engine* e = engineFor("TestClock::run");
    if (!e) return 0;
    if (!(delta > 0.0)) {
        log::error("TestClock::run: the frame delta must be positive");
        return 0;
    }
    int frames = 0;
    // Frames are counted rather than deltas summed, so float rounding never adds or drops a frame.
    while (frames * delta < seconds * (1.0 - 1e-9) && e->isRunning()) {
        e->runFrame(delta);
        ++frames;
    }
    return frames;
}

}  // namespace platform
