/*
 * Forwards each call to the clock that Clock::current() gives and keeps no state of its own.
 * Readings fall back silently when there is no clock, while changes go through clockFor, which
 * warns, and are then skipped. Doubles are narrowed to float only here, after the clock has summed
 * them.
 */
#include "platform/time/Time.h"

#include <string>

#include "platform/log/Log.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

// f runs only with a live clock. The fallback is 0 unless the caller passes another, as timeScale
// does with 1.
template <class F>
float read(F f, float fallback = 0.0f) {
    const Clock* clock = Clock::current();
    return clock ? static_cast<float>(f(*clock)) : fallback;
}

Clock* clockFor(const char* operation) {
    Clock* clock = Clock::current();
    if (!clock) log::warning(std::string(operation) + ": no engine is running");
    return clock;
}

}  // namespace

float Time::frameTime() {
    return read([](const Clock& c) { return c.frameTime(); });
}
float Time::unscaledFrameTime() {
    return read([](const Clock& c) { return c.unscaledFrameTime(); });
}
float Time::smoothedFrameTime() {
    return read([](const Clock& c) { return c.smoothedFrameTime(); });
}
float Time::time() {
    return read([](const Clock& c) { return c.time(); });
}
float Time::realTime() {
    return read([](const Clock& c) { return c.realTime(); });
}
// Does not use read: a float holds every whole number only up to 16,777,216, and a frame count
// must stay exact.
int Time::frameCount() {
    const Clock* clock = Clock::current();
    return clock ? clock->frameCount() : 0;
}
float Time::timeSinceSceneLoad() {
    return time();
}

float Time::timeScale() {
    return read([](const Clock& c) { return c.timeScale(); }, 1.0f);
}
void Time::setTimeScale(float scale) {
    if (Clock* clock = clockFor("Time::setTimeScale")) clock->setTimeScale(scale);
}
float Time::fixedStep() {
    return read([](const Clock& c) { return c.fixedStep(); }, kDefaultFixedStep);
}
void Time::setFixedStep(float seconds) {
    if (Clock* clock = clockFor("Time::setFixedStep")) clock->setFixedStep(seconds);
}
void Time::resetDefaults() {
    if (Clock* clock = clockFor("Time::resetDefaults")) clock->resetDefaults();
}

}  // namespace platform
