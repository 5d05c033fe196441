#pragma once
// A repeating count-down on a behaviour: every mTotalTime seconds (game time, or real time when asked)
// it runs its callback, mCount times in all. The callback may pause or cancel the timer, but while
// periods are left the re-arm that follows it sets the timer running again.

#include <functional>

#include "platform/engine/MainThread.h"
#include "platform/object/Component.h"

class TimerCounter : public platform::Behaviour {
public:
    // seconds <= 0 finishes a period at once.
    void StartTimer(platform::Callback pDelDone, float pSeconds, int pCount = 1,
                    bool pIgnoreTimeScale = false);
    // The length of the following periods; the one under way keeps its time left.
    void ResetTimeDelta(float pSeconds);
    void CancelTimer();
    void PauseTimer(bool pPause);
    // Runs again with a full period.
    void ExecuteOnce();
    bool IsRunning() const { return mIsRunning; }

    void onFrame() override;

    platform::Callback mDelDone;
    bool mIsRunning = false;
    float mTotalTime = 0.0f;
    float mTimeCounter = -1.0f;
    int mCount = 0;
    bool mIgnoreTimeScale = false;

private:
    void Done();
};
