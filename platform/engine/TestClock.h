#pragma once
// The manual clock of tests and bot play: every frame's real delta is chosen by the caller, so runs are
// deterministic. Both drive the running engine (an error without one).

namespace platform {

class TestClock {
public:
    static constexpr double kDefaultDelta = 1.0 / 60.0;

    // Runs exactly one frame with this real delta.
    static void step(double realDelta = kDefaultDelta);
    // Runs frames of `delta` until `seconds` are covered (the last frame is not shortened) or the engine
    // quits. Returns the number of frames run.
    static int run(double seconds, double delta = kDefaultDelta);
};

}  // namespace platform
