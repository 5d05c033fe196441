/*
 * Counts a period down frame by frame and runs a callback at its end, for a given number of
 * periods. StartTimer loads the period, onFrame subtracts the frame's time, and Done calls back
 * and then either reloads through ExecuteOnce or stops.
 */
#include "publisher/TimerCounter.h"

#include <utility>

#include "platform/time/Time.h"

void TimerCounter::StartTimer(platform::Callback pDelDone, float pSeconds, int pCount,
                              bool pIgnoreTimeScale) {
    mDelDone = std::move(pDelDone);
    mTotalTime = pSeconds;
    mCount = pCount;
    mIgnoreTimeScale = pIgnoreTimeScale;
    if (pSeconds <= 0.0f) {
        Done();
        return;
    }
    mTimeCounter = pSeconds;
    mIsRunning = true;
}

void TimerCounter::ResetTimeDelta(float pSeconds) {
    // The countdown under way keeps its length; the next period takes this one.
    mTotalTime = pSeconds;
}

void TimerCounter::CancelTimer() {
    mDelDone = nullptr;
    mIsRunning = false;
    // The zero keeps a cancel made inside the callback in force: Done may still call ExecuteOnce,
    // which then loads 0, and onFrame skips that.
    mTotalTime = 0.0f;
    mTimeCounter = -1.0f;
}

void TimerCounter::PauseTimer(bool pPause) {
    mIsRunning = !pPause;
}

void TimerCounter::ExecuteOnce() {
    mTimeCounter = mTotalTime;
    mIsRunning = true;
}

void TimerCounter::onFrame() {
    if (!mIsRunning || mTimeCounter <= 0.0f) return;
    mTimeCounter -= mIgnoreTimeScale ? platform::Time::unscaledFrameTime() : platform::Time::frameTime();
    if (mTimeCounter <= 0.0f) Done();
}

void TimerCounter::Done() {
    mIsRunning = false;
    // A copy: the callback may replace or cancel the timer's own.
    if (platform::Callback done = mDelDone) done();
    // With a positive period, a pCount of 3 gives three calls, and 1 or less gives one.
    --mCount;
    // While periods are left the timer runs again, whatever the callback asked for.
    if (mCount > 0) {
        ExecuteOnce();
    } else {
        mTimeCounter = 0.0f;
    }
}
