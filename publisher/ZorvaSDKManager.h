#pragma once
// The entry of the engine-side SDK stack: it starts the advertisement and analytics managers, paces and
// shows interstitials and rewarded videos, and routes the stack's events to the mobile-analytics service.

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/engine/MainThread.h"
#include "publisher/IZRVSDK.h"
#include "publisher/ZorvaSingletonBehaviour.h"

namespace Zorva {

class ZorvaSDKManager : public GameLogic::ZorvaSingletonBehaviour<ZorvaSDKManager> {
public:
    static constexpr std::string_view FullTypeName = "Zorva.ZorvaSDKManager";

    // The interstitial rule set; the numbers are those of IVADType.
    enum class IVType : std::int32_t { IV1 = 0, IV2 = 1, MAX = 2 };

    void initAdsSDK();
    void initAnalytics();

    // A request the pacing refuses ends at once through the callback, as a failed one does. The interval
    // timer restarts when the interstitial closes.
    void ShowInterstitialAd(const std::string& adPos = "", platform::Callback callback = nullptr,
                            IVType _ivType = IVType::IV1);
    // rewardSuccCallback runs for a granted reward; rewardFailedCallback for a failure to show and for a
    // video closed without the reward. Either may be missing.
    void ShowRewardAd(const std::string& adsKey, platform::Callback rewardSuccCallback,
                      platform::Callback rewardFailedCallback = nullptr);
    void ShowNative();
    void RemoveNative();

    void LogEventByStats(const std::string& _eventSort);
    void LogEventByStats(const std::string& _eventSort, const std::string& _key, const std::string& _value);
    void LogEventByStats(const std::string& _eventSort, const std::string& _key01,
                         const std::string& _value01, const std::string& _key02, const std::string& _value02);
    void LogEventByStats(const std::string& _eventSort, const StringDictionary& _eventDic);
    void LogEventByStatsAdShow(const std::string& _adShow);
    // To the install-attribution service.
    void LogEventByAttribution(const std::string& _eventName);
};

MEADOWRAID_ENUM(ZorvaSDKManager::IVType, {"IV1", ZorvaSDKManager::IVType::IV1},
                {"IV2", ZorvaSDKManager::IVType::IV2}, {"MAX", ZorvaSDKManager::IVType::MAX})

}  // namespace Zorva
