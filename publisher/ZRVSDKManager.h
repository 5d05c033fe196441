#pragma once
// The game's only door to the publisher's SDK. It applies the two advertisement switches, turns the
// game's placements, results and remote keys into what the SDK expects, and passes everything else on
// to the native implementation unchanged. Main thread only; nothing waits for the SDK.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "publisher/IZRVSDK.h"
#include "publisher/ZRVSingleton.h"

class ZRVSDKManager : public Zorva::ZRVSingleton<ZRVSDKManager> {
public:
    static constexpr std::string_view FullTypeName = "ZRVSDKManager";

    // Editor-set; both off on a facade made at run time.
    bool IsNoAllAD = false;           // no advertisement of any kind
    bool IsNoInterstitialAD = false;  // no interstitials; rewarded advertisements still show

    void OnInstanceCreate() override;
    // Puts another implementation of the SDK in place of the native one, which the game always uses;
    // tests drive the engine-side implementation through the facade this way.
    void UseSDKInterface(std::unique_ptr<Zorva::IZRVSDK> sdkInterface);

    void InitSDK(platform::Callback initCallback = nullptr);
    void SetGameFocusListener(Zorva::BoolCallback gameFocusAction);
    Zorva::AppChannel GetChannel();
    // Switches the publisher layer's debug and warning lines.
    void SetLogEnable(bool enable);
    // Under either switch the callback runs inside the call and the SDK is not asked.
    void ShowInterstitialAd(ZRVIVAdPositionName adPos, platform::Callback callback = nullptr,
                            Zorva::IVADType ivType = Zorva::IVADType::IV1);
    // Under IsNoAllAD the reward callback runs inside the call with true and the SDK is not asked.
    void ShowRewardAd(ZRVRVPositionName adPos, Zorva::BoolCallback rewardCallback = nullptr,
                      platform::Callback showFailedCallback = nullptr);
    // Not affected by the switches.
    bool IsReadyInterstitialAd();
    bool IsReadyRewardAd();
    void ShowBanner(Zorva::ZorvaSDKAdapter::ZorvaBannerAlign bannerAlign);
    void HideBanner();
    void LogEvent(const std::string& eventSort);
    void LogEvent(const std::string& eventSort, const std::string& key, const std::string& value);
    void LogEvent(const std::string& eventSort, const std::string& key01, const std::string& value01,
                  const std::string& key02, const std::string& value02);
    void LogEvent(const std::string& eventSort, const std::optional<Zorva::StringDictionary>& eventDic);
    void LevelStart(std::int32_t level);
    void LevelStart(const std::string& level);
    bool LevelEnd(std::int32_t level, Zorva::StageResult stageResult);
    bool LevelEnd(const std::string& level, Zorva::StageResult stageResult);
    void LogRewardAdBtnShow(const std::string& pos);
    // Tracking events are not reported from this side.
    void LogTrackingEvent(Zorva::TrackingEventType eventType);
    // The key travels as the member's name.
    std::optional<std::string> GetConfigStr(ZRVParamKey key);
    std::int32_t GetConfigInt(ZRVParamKey key);
    bool GetConfigBool(ZRVParamKey key);
    std::optional<std::string> GetConfigStr(Zorva::ZorvaInnerParamKey key);
    std::int32_t GetConfigInt(Zorva::ZorvaInnerParamKey key);
    bool GetConfigBool(Zorva::ZorvaInnerParamKey key);
    void Review();
    void OpenPrivacyURL();
    void OpenUserTermURL();
    void OpenMoreGame();
    void OpenUrlByBrowser(const std::string& url);
    void Shake(std::int32_t shakeType, float intensity = 1.0f);
    void SetUserSourceListener(Zorva::UserSourceHandler userSourceAction);
    void SetZRVCommonCallback(Zorva::CommonCallbackHandler commonCallbackAction);

private:
    // The implementation, made at creation; also on a call that comes first (the component sat on an
    // inactive object), so the facade never runs without one.
    Zorva::IZRVSDK& Sdk();

    std::unique_ptr<Zorva::IZRVSDK> m_sdkInterface;
};
