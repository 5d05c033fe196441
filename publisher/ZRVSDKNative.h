#pragma once
// The SDK implementation the game uses: it stores the game's callbacks in their one-shot slots and
// forwards each request over the Android bridge, placements as member names, rule sets and stage results
// as numbers. Every remote-value query carries the built-in default of its key.

#include <functional>
#include <optional>
#include <string>

#include "publisher/IZRVSDK.h"
#include "publisher/ZRVParams.h"

namespace Zorva {

class ZRVSDKNative : public IZRVSDK {
public:
    // Starts the SDK and takes the built-in defaults. A second call keeps the defaults it already holds.
    void InitSDK(platform::Callback initCallback = nullptr) override;
    void SetGameFocusListener(BoolCallback gameFocusAction) override;
    // Asks the SDK twice, logging the first answer; "default" is AndroidRoot, and an answer that names no
    // channel (or none at all) is None.
    AppChannel GetChannel() override;
    void ShowBanner(ZorvaSDKAdapter::ZorvaBannerAlign pos) override;
    void HideBanner() override;
    // Replaces the pending interstitial callback (a null one empties the slot), then asks the SDK.
    void ShowInterstitialAd(ZRVIVAdPositionName adPos, platform::Callback callback = nullptr,
                            IVADType ivType = IVADType::IV1) override;
    // Replaces both pending reward callbacks (null ones empty their slots), then asks the SDK.
    void ShowRewardAd(ZRVRVPositionName adPos, BoolCallback rewardCallback = nullptr,
                      platform::Callback showFailedCallback = nullptr) override;
    bool IsReadyRewardAd() override;
    bool IsReadyInterstitialAd() override;
    void LogEvent(const std::string& eventSort) override;
    void LogEvent(const std::string& eventSort, const std::string& key, const std::string& value) override;
    void LogEvent(const std::string& eventSort, const std::string& key01, const std::string& value01,
                  const std::string& key02, const std::string& value02) override;
    // Without a dictionary: an error line, and nothing is sent.
    void LogEvent(const std::string& eventSort, const std::optional<StringDictionary>& eventDic) override;
    void LevelStart(std::int32_t level) override;
    void LevelStart(const std::string& level) override;
    // Always true.
    bool LevelEnd(std::int32_t level, StageResult stageResult) override;
    bool LevelEnd(const std::string& level, StageResult stageResult) override;
    void LogRewardAdBtnShow(const std::string& pos) override;
    std::optional<std::string> GetConfigStr(const std::string& key) override;
    // A default that is not a decimal integer is sent as 0.
    std::int32_t GetConfigInt(const std::string& key) override;
    bool GetConfigBool(const std::string& key) override;
    void Review() override;
    void OpenPrivacyURL() override;
    void OpenUserTermURL() override;
    void OpenMoreGame() override;
    // Opens the address in the browser, without the SDK.
    void OpenUrlByBrowser(const std::string& url) override;
    void Shake(std::int32_t shakeType, float intensity = 1.0f) override;
    void SetUserSourceListener(UserSourceHandler userSourceAction) override;
    void SetZRVCommonCallback(CommonCallbackHandler commonCallback) override;
    // The SDK's own log is not the game's to switch.
    void SetLogEnable(bool enable) override;

    // Not part of the SDK interface.
    void PlayRewardAd(const std::string& adPos, BoolCallback rewardCallback = nullptr,
                      platform::Callback playFailedCallback = nullptr,
                      const StringDictionary& extraEvent = {});
    void OpenPolicyPop();
    void LogTrackingEvent(TrackingEventType eventType);

    // The key's built-in default as text; the empty text for a key without one. Always logged.
    std::string GetConfigDefaultValue(const std::string& key) const;

private:
    ZRVParamDictionary mDefaultDic;
};

}  // namespace Zorva
