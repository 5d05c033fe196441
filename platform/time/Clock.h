#pragma once
// The engine clock behind Time. The engine owns one and advances it at the start of each frame; the
// physics block asks it how many fixed steps are due. Times are kept in double so hour-long runs do not
// drift; Time hands them out as float, as the game computes in float.

namespace platform {

class Clock {
public:
    // Leeway on comparisons with game or real time: summed frame deltas land a hair short of a round
    // duration, and a wait, a tween or a timed destroy must not need one more frame for that.
    static constexpr double kTimeLeeway = 1e-6;

    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // The engine's clock, or null when no engine runs.
    static Clock* current();

    // Starts a frame: a negative or non-finite delta counts as 0 (with a warning).
    void beginFrame(double realDelta);
    // True (and consumes one step) while the accumulator holds a fixed step.
    bool takeFixedStep();
    // While set, frameTime() reads the fixed step.
    void setInFixedStep(bool inside) { inFixedStep_ = inside; }

    double frameTime() const { return inFixedStep_ ? fixedStep_ : frameTime_; }
    double unscaledFrameTime() const { return unscaledFrameTime_; }
    double smoothedFrameTime() const { return smoothedFrameTime_; }
    double time() const { return time_; }
    double realTime() const { return realTime_; }
    int frameCount() const { return frameCount_; }

    double timeScale() const { return timeScale_; }
    void setTimeScale(double scale);
    double fixedStep() const { return fixedStep_; }
    void setFixedStep(double seconds);
    void resetDefaults();

private:
    double frameTime_ = 0.0;
    double unscaledFrameTime_ = 0.0;
    double smoothedFrameTime_ = 0.0;
    double time_ = 0.0;
    double realTime_ = 0.0;
    int frameCount_ = 0;
    double timeScale_ = 1.0;
    double fixedStep_;
    double accumulator_ = 0.0;
    bool inFixedStep_ = false;
};

}  // namespace platform
