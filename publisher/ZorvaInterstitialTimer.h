#pragma once
// The pacing of the SDK stack's interstitials: a request of a rule set passes only once the first
// IVn_PreTimesN requests of the installation have gone by, then only every IVn_PerM requests, and only
// more than IVn_MinTimeL seconds of game time after the last advertisement closed. The limits are remote
// values read through the facade.

#include <string_view>

#include "publisher/ZorvaSDKManager.h"
#include "publisher/ZorvaSingletonBehaviour.h"

namespace Zorva {

class ZorvaInterstitialTimer : public GameLogic::ZorvaSingletonBehaviour<ZorvaInterstitialTimer> {
public:
    static constexpr std::string_view FullTypeName = "Zorva.ZorvaInterstitialTimer";

    using IVType = ZorvaSDKManager::IVType;

    // With _justCheck the counters of this run stay as they are; the stored ones move on either way.
    bool CanShow(IVType _ivType, bool _justCheck = false);
    // Counts the request, over all runs; true once the rule set's early requests have gone by. MAX: false.
    bool CheckIfReachFirstNTimes(IVType _ivType);
    // The minimum interval counts from now; called when an interstitial or a rewarded video closes.
    void StartTimer();

    int IV1Times = 0;
    int IV2Times = 0;
    float startedTime = 0.0f;

private:
    // False when the rule set's interval count refuses the request.
    bool PassesIntervalCount(IVType _ivType, bool _justCheck);
    bool PassesMinimumTime(IVType _ivType, bool _justCheck);
};

}  // namespace Zorva
