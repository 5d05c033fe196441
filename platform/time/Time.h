#pragma once
// The game's clocks, read anywhere on the main thread. Game time is scaled by the time scale; real time is
// not. Frame time is min(real delta, 1/3 s) x time scale, and inside onPhysicsStep it is the fixed step.
// Without a running engine every reading is 0 (the scale and step read their defaults).

namespace platform {

class Time {
public:
    static constexpr float kMaxFrameDelta = 1.0f / 3.0f;
    static constexpr float kDefaultFixedStep = 0.02f;

    // The scaled frame delta (the fixed step while physics steps run).
    static float frameTime();
    // The real delta of this frame, unscaled and unclamped.
    static float unscaledFrameTime();
    // An exponential moving average of the scaled frame time (weight 0.2 for the new frame), seeded with
    // the first frame: it equals the frame time whenever that is constant.
    static float smoothedFrameTime();
    // Game time since start-up (scaled).
    static float time();
    // Real time since start-up.
    static float realTime();
    // Frames begun since start-up: 1 during the first frame, 0 before it.
    static int frameCount();
    // Every load is additive, so this is game time since start-up.
    static float timeSinceSceneLoad();

    static float timeScale();
    // s >= 0; a negative or non-finite scale is refused with a warning. At 0 game time, frame time and
    // physics steps stop.
    static void setTimeScale(float scale);
    static float fixedStep();
    // Refused with a warning outside [0.0001, 1/3] s.
    static void setFixedStep(float seconds);
    // Time scale 1 and fixed step 0.02 s: a level resets what an interrupted slow motion left behind.
    static void resetDefaults();
};

}  // namespace platform
