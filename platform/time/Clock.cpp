/*
 * Turns each raw frame delta into scaled, smoothed and summed times, and meters out physics steps
 * from a separate accumulator. beginFrame refills that accumulator once a frame; takeFixedStep
 * then draws from it until it gives false, and the rest carries over to the next frame. The newest
 * Clock registers itself as the one current() returns.
 */
#include "platform/time/Clock.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

Clock* g_clock = nullptr;
constexpr double kMaxDelta = 1.0 / 3.0;
constexpr double kSmoothingWeight = 0.2;
constexpr double kMinFixedStep = 0.0001;

}  // namespace

Clock::Clock() : fixedStep_(Time::kDefaultFixedStep) {
    g_clock = this;
}

Clock::~Clock() {
    // An older clock destroyed after a newer one took over must not clear the newer one's
    // registration.
    if (g_clock == this) g_clock = nullptr;
}

Clock* Clock::current() {
    return g_clock;
}

void Clock::beginFrame(double realDelta) {
    if (!std::isfinite(realDelta) || realDelta < 0.0) {
        log::warning("Clock: frame delta " + std::to_string(realDelta) + " is not a time; counted as 0");
        realDelta = 0.0;
    }
    unscaledFrameTime_ = realDelta;
    frameTime_ = std::min(realDelta, kMaxDelta) * timeScale_;
    smoothedFrameTime_ = frameCount_ == 0
                             ? frameTime_
                             : smoothedFrameTime_ + kSmoothingWeight * (frameTime_ - smoothedFrameTime_);
    time_ += frameTime_;
    realTime_ += realDelta;
    ++frameCount_;
    // Clamped again after scaling: a 0.3 s frame at scale 2 adds 0.6 s to game time but only 1/3 s
    // to the physics backlog, which bounds the steps a frame can add.
    accumulator_ += std::min(frameTime_, kMaxDelta);
}

bool Clock::takeFixedStep() {
    // The tolerance absorbs the rounding of summed float deltas, so 0.02 s frames give one step each.
    if (accumulator_ + fixedStep_ * 1e-6 < fixedStep_) return false;
    // A step granted within the tolerance would otherwise leave a tiny negative rest.
    accumulator_ = std::max(0.0, accumulator_ - fixedStep_);
    return true;
}

void Clock::setTimeScale(double scale) {
    if (!std::isfinite(scale) || scale < 0.0) {
        log::warning("Time::setTimeScale: " + std::to_string(scale) + " refused; the scale stays " +
                     std::to_string(timeScale_));
        return;
    }
    timeScale_ = scale;
}

void Clock::setFixedStep(double seconds) {
    if (!std::isfinite(seconds) || seconds < kMinFixedStep || seconds > kMaxDelta) {
        log::warning("Time::setFixedStep: " + std::to_string(seconds) + " s refused; the step stays " +
                     std::to_string(fixedStep_));
        return;
    }
    fixedStep_ = seconds;
}

void Clock::resetDefaults() {
    timeScale_ = 1.0;
    fixedStep_ = Time::kDefaultFixedStep;
}

}  // namespace platform
