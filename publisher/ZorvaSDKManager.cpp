/*
 * Passes requests on to the stack's singletons, looking each one up at the time of the call and
 * holding no state here. An interstitial must first get past ZorvaInterstitialTimer, then goes to
 * ZorvaAdManager, whose status reports come back to a lambda that runs the caller's callback.
 * Rewarded videos skip the pacing check, yet their close restarts the same interval. Events go to
 * ZorvaAnalyticsManager with their names and values unchanged.
 */
#include "publisher/ZorvaSDKManager.h"

#include <utility>

#include "publisher/AutoIntersititialManager.h"
#include "publisher/EnumNames.h"
#include "publisher/NativeAd.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZorvaAdManager.h"
#include "publisher/ZorvaAnalyticsManager.h"
#include "publisher/ZorvaInterstitialTimer.h"
#include "publisher/ZorvaLogicManager.h"

namespace Zorva {

namespace {

void RestartIntervalTimer() {
    if (ZorvaInterstitialTimer* pacing = ZorvaInterstitialTimer::Instance()) pacing->StartTimer();
}

// Callbacks may be left at their nullptr default, so an empty one is skipped instead of called.
void Run(const platform::Callback& callback) {
    if (callback) callback();
}

}  // namespace

void ZorvaSDKManager::initAdsSDK() {
    if (ZorvaAdManager* ads = ZorvaAdManager::Instance()) ads->Init();
}

void ZorvaSDKManager::initAnalytics() {
    // The result is dropped: the call is made for what the lookup itself brings about, and it
    // comes before analytics is initialised.
    ZorvaLogicManager::Instance();
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance()) analytics->Init();
}

void ZorvaSDKManager::ShowInterstitialAd(const std::string& adPos, platform::Callback callback,
                                         IVType _ivType) {
    ZorvaInterstitialTimer* pacing = ZorvaInterstitialTimer::Instance();
    ZorvaAdManager* ads = ZorvaAdManager::Instance();
    // The null tests come first, so CanShow() is reached only with a live timer. A missing timer
    // or ad manager takes the same exit, under the same log text, as a refusal by the interval.
    if (!pacing || !ads || !pacing->CanShow(_ivType, false)) {
        ZRVDebugger::LogDebug("time too short, can't show iv");
        // This runs before ShowInterstitialAd() returns, so a caller must have its own state ready
        // before asking.
        Run(callback);
        return;
    }
    ZRVDebugger::LogDebug("Show InterstitialAd");
    ads->ShowInterstitial(
        [callback = std::move(callback)](ZorvaIntersitialStatus status) {
            // A failure leaves the interval and the show count as they were, so it does not push
            // back the next ad. Statuses other than FAIL and CLOSE do nothing here.
            if (status == ZorvaIntersitialStatus::FAIL) {
                ZRVDebugger::LogDebug("iv show fail");
                Run(callback);
            } else if (status == ZorvaIntersitialStatus::CLOSE) {
                ZRVDebugger::LogDebug("close iv");
                // Counts closed ads, not requests, and does so ahead of the callback, which
                // therefore sees the new number.
                if (AutoIntersititialManager* autoIv = AutoIntersititialManager::Instance())
                    ++autoIv->InterstitialShowCount;
                Run(callback);
                // The minimum interval counts from this close.
                RestartIntervalTimer();
            }
        },
        adPos);
}

void ZorvaSDKManager::ShowRewardAd(const std::string& adsKey, platform::Callback rewardSuccCallback,
                                   platform::Callback rewardFailedCallback) {
    ZRVDebugger::LogDebug("ShowRewardAd -----  adsKey:" + adsKey);
    ZorvaAdManager* ads = ZorvaAdManager::Instance();
    if (!ads) return;
    ads->ShowVideo(
        [success = std::move(rewardSuccCallback),
         failed = std::move(rewardFailedCallback)](ZorvaVideoStatus status) {
            ZRVDebugger::LogDebug("_status : " + EnumName(status));
            // Only the outcome statuses run a callback; CLOSE just restarts the interval. A video
            // reporting SHOW, SUCCESS, CLOSE thus gives one reward callback and one timer restart,
            // and the next interstitial waits from that close.
            switch (status) {
                case ZorvaVideoStatus::SUCCESS:
                    ZRVDebugger::LogDebug("RV get reward");
                    Run(success);
                    break;
                case ZorvaVideoStatus::FAIL:
                case ZorvaVideoStatus::CANCEL:
                    ZRVDebugger::LogDebug("RV not get reward");
                    Run(failed);
                    break;
                case ZorvaVideoStatus::CLOSE:
                    RestartIntervalTimer();
                    break;
                case ZorvaVideoStatus::SHOW:
                    break;
            }
        },
        ZorvaVideoPlace(adsKey, adsKey, adsKey));
}

// Showing goes through the NativeAd component, while RemoveNative() turns straight to the ad
// manager.
void ZorvaSDKManager::ShowNative() {
    if (NativeAd* placeholder = NativeAd::Instance()) placeholder->ShowNativeAd();
}

void ZorvaSDKManager::RemoveNative() {
    if (ZorvaAdManager* ads = ZorvaAdManager::Instance()) ads->HideNative(false);
}

void ZorvaSDKManager::LogEventByStats(const std::string& _eventSort) {
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->LogEventByStats(_eventSort);
}

void ZorvaSDKManager::LogEventByStats(const std::string& _eventSort, const std::string& _key,
                                      const std::string& _value) {
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->LogEventByStats(_eventSort, _key, _value);
}

void ZorvaSDKManager::LogEventByStats(const std::string& _eventSort, const std::string& _key01,
                                      const std::string& _value01, const std::string& _key02,
                                      const std::string& _value02) {
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->LogEventByStats(_eventSort, _key01, _value01, _key02, _value02);
}

void ZorvaSDKManager::LogEventByStats(const std::string& _eventSort, const StringDictionary& _eventDic) {
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->LogEventByStats(_eventSort, _eventDic);
}

void ZorvaSDKManager::LogEventByStatsAdShow(const std::string& _adShow) {
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->LogEventByStatsAdShow(_adShow);
}

// Uses the general LogEvent() with an explicit target, so the event does not take the
// LogEventByStats() route.
void ZorvaSDKManager::LogEventByAttribution(const std::string& _eventName) {
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->LogEvent(ZorvaLogType::Attribution, _eventName);
}

}  // namespace Zorva
