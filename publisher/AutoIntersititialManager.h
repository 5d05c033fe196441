#pragma once
// Automatic interstitials: every 3 s of game time, while switched on and not paused, it asks the facade
// for an interstitial when the remote switch allows it, enough interstitials have closed in this run and
// the remote minimum time has passed since the last advertisement closed. A remote switch at 0 stops it
// for the run. The first tick of an installation reports the remote values once.

#include <string_view>

#include "platform/object/Ref.h"
#include "publisher/TimerCounter.h"
#include "publisher/ZRSingleton.h"

namespace Zorva {

class AutoIntersititialManager : public ZRSingleton<AutoIntersititialManager> {
public:
    static constexpr std::string_view FullTypeName = "Zorva.AutoIntersititialManager";
    // The preference key of the one-time event.
    static constexpr std::string_view hasUploadEvent = "hasUploadEvent";

    // Made paused and switched off.
    void Initialize() override;
    void Init() {}
    void ActiveLogic(bool pIsActive);
    // Only while switched on.
    void PauseTimer(bool pPause);

    int InterstitialShowCount = 0;
    platform::Ref<TimerCounter> t;
    bool mIsActive = false;

private:
    void AutoShowIntersititial();
    void CanAutoShowIntersititial();
};

}  // namespace Zorva
