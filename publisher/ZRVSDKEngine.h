#pragma once
// The second implementation of the publisher SDK: instead of the Java SDK it drives the engine-side
// managers (ZorvaSDKManager and the stack behind it) in the game's own process. The game's facade never
// selects it; it is built and tested so that it can be.
//
// Its start loads the publisher configuration, starts analytics and advertisements and switches the
// automatic interstitials on. The initialisation callback runs only once the user has accepted the
// agreement and the play-time check for minors has passed (both reported by the native side).

#include <cstdint>
#include <optional>
#include <string>

#include "platform/event/Subscription.h"
#include "publisher/IZRVSDK.h"

namespace Zorva {

class ZRVSDKEngine : public IZRVSDK {
public:
    // Preference keys, stored without the stack's prefix.
    static constexpr const char* kLoginCountKey = "mLoginCount";
    static constexpr const char* kPassCountKey = "mPassCount";
    static constexpr const char* kHasPoppedReviewKey = "mHasPoppedReview";

    void InitSDK(platform::Callback initCallback = nullptr) override;
    void SetGameFocusListener(BoolCallback gameFocusAction) override;
    // Always GooglePlay.
    AppChannel GetChannel() override;
    void ShowBanner(ZorvaSDKAdapter::ZorvaBannerAlign pos) override;
    void HideBanner() override;
    void ShowInterstitialAd(ZRVIVAdPositionName adPos, platform::Callback callback = nullptr,
                            IVADType ivType = IVADType::IV1) override;
    // The reward callback hears only true; a refused reward reaches the failure callback.
    void ShowRewardAd(ZRVRVPositionName adPos, BoolCallback rewardCallback = nullptr,
                      platform::Callback showFailedCallback = nullptr) override;
    // Starts a load when nothing is ready.
    bool IsReadyRewardAd() override;
    bool IsReadyInterstitialAd() override;
    void LogEvent(const std::string& eventSort) override;
    void LogEvent(const std::string& eventSort, const std::string& key, const std::string& value) override;
    void LogEvent(const std::string& eventSort, const std::string& key01, const std::string& value01,
                  const std::string& key02, const std::string& value02) override;
    // Without a dictionary the event goes out without pairs.
    void LogEvent(const std::string& eventSort, const std::optional<StringDictionary>& eventDic) override;
    void LevelStart(std::int32_t level) override;
    void LevelStart(const std::string& level) override;
    bool LevelEnd(std::int32_t level, StageResult stageResult) override;
    // A win counts towards the review prompt. True when no review prompt was opened.
    bool LevelEnd(const std::string& level, StageResult stageResult) override;
    void LogRewardAdBtnShow(const std::string& pos) override;
    // The remote parameter's current value.
    std::optional<std::string> GetConfigStr(const std::string& key) override;
    // 0, with an error line, for a value that is not a decimal integer.
    std::int32_t GetConfigInt(const std::string& key) override;
    bool GetConfigBool(const std::string& key) override;
    void Review() override;
    void OpenPrivacyURL() override;
    void OpenUserTermURL() override;
    void OpenMoreGame() override;
    void OpenUrlByBrowser(const std::string& url) override;
    void Shake(std::int32_t shakeType, float intensity = 1.0f) override;
    // Only makes sure the native relay exists; the action is not kept.
    void SetUserSourceListener(UserSourceHandler userSourceAction) override;
    void SetZRVCommonCallback(CommonCallbackHandler commonCallback) override;
    void SetLogEnable(bool enable) override;

    // Not part of the SDK interface: to the install-attribution service.
    void LogTrackingEvent(TrackingEventType eventType);

private:
    void ShowAntiAddiction();
    void AntiSucceed();
    // Opens the review prompt on the configured pass count of the first or a later login; once per
    // installation.
    bool CheckReviewPop(std::int32_t pLevel);

    platform::Callback mInitCallback;
    // The agreement and play-time steps, each waiting on its native hook until it has run once.
    platform::Subscription m_agreeSubscription;
    platform::Subscription m_antiSubscription;
};

}  // namespace Zorva
