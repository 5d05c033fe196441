#pragma once
// The publisher SDK's operations as its Java side offers them. The Android bridge carries each one to
// the SDK's Java singleton; when that singleton cannot be reached (no JVM, no SDK), the run goes on with
// the neutral bridge, whose calls do nothing and answer false, 0 or the given default.
//
// Main thread only. The answers come back through the callback proxies, never through this class.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "publisher/IZRVSDK.h"
#include "publisher/ZRVEnums.h"
#include "publisher/ZRVSDKCallback.h"
#include "publisher/ZorvaSDKAdapter.h"

namespace Zorva {

class AndroidBannerADZRVAdCallback;
class AndroidInterADZRVAdCallback;
class AndroidRewardADZRVAdCallback;
class AndroidZRVCommonCalllback;
class AndroidZRVUserSourceCalllback;

class ZRVNativeInterface {
public:
    virtual ~ZRVNativeInterface() = default;

    // The bridge in use, made on first use: the Android bridge, or the neutral one (with one error line
    // saying why) when the SDK's Java singleton cannot be obtained.
    static ZRVNativeInterface& Instance();
    // Puts `bridge` in use (null: the next Instance() makes one again) and hands back the one it replaces.
    // Tests drive the facade through a fake this way.
    static std::unique_ptr<ZRVNativeInterface> Replace(std::unique_ptr<ZRVNativeInterface> bridge);

    // Stores the callback for the SDK's init answer.
    virtual void Init(platform::Callback initCallback = nullptr);
    // Stores the listener; the focus answers arrive through the init proxy, so Java is not told.
    virtual void SetGameFocusListener(BoolCallback gameFocusAction);

    // No text when the SDK gave none.
    virtual std::optional<std::string> GetChannel() = 0;
    virtual void showBannerAd(ZorvaSDKAdapter::ZorvaBannerAlign pos) = 0;
    virtual void hideBannerAd() = 0;
    virtual void showInterstitialAd() = 0;
    virtual void showInterstitialAd(const std::string& adPos, IVADType ivType = IVADType::IV1) = 0;
    virtual void showRewardAd(const std::string& adPos, std::int32_t itemCount = -1) = 0;
    virtual void showRewardAd(const std::string& adPos, std::int32_t itemCount,
                              const StringDictionary& extraEvent) = 0;
    virtual void showVideoAd(const std::string& adPos, std::int32_t itemCount = -1) = 0;
    virtual bool isBannerAdReady() = 0;
    virtual bool isInterstitialAdReady() = 0;
    virtual bool isRewardAdReady() = 0;
    virtual bool isVideoAdReady() = 0;
    virtual void SetBannerAdCallback(std::shared_ptr<AndroidBannerADZRVAdCallback> bannerCallback) = 0;
    virtual void setInterstitalAdCallback(std::shared_ptr<AndroidInterADZRVAdCallback> interCallback) = 0;
    virtual void SetRewardAdCallback(std::shared_ptr<AndroidRewardADZRVAdCallback> rewardCallback) = 0;
    virtual void setVideoAdCallback(std::shared_ptr<AndroidInterADZRVAdCallback> videoCallback) = 0;
    virtual void loadInterstitialAD() = 0;
    virtual void loadRewardAD() = 0;
    virtual void loadVideoAD() = 0;
    virtual void onEvent(const std::string& eventName) = 0;
    virtual void onEvent(const std::string& eventName, const std::string& key01,
                         const std::string& value01) = 0;
    virtual void onEvent(const std::string& eventName, const std::string& key01, const std::string& value01,
                         const std::string& key02, const std::string& value02) = 0;
    virtual void onEvent(const std::string& eventName, const StringDictionary& keyValues) = 0;
    virtual void LevelStart(const std::string& levelId) = 0;
    virtual void LevelEnd(const std::string& levelId, StageResult stageResult) = 0;
    virtual void LogTrackingEvent(TrackingEventType eventType) = 0;
    virtual std::int32_t GetConfigInt(const std::string& key, std::int32_t defaultValue) = 0;
    // No text when the SDK gave none.
    virtual std::optional<std::string> GetConfigString(const std::string& key,
                                                       const std::string& defaultValue) = 0;
    virtual bool GetConfigBool(const std::string& key, bool defaultValue) = 0;
    virtual void Review() = 0;
    virtual void OpenPrivacyURL() = 0;
    virtual void OpenUserTermURL() = 0;
    virtual void OpenPolicyPop() = 0;
    virtual void OpenMoreGame() = 0;
    virtual void shake(std::int32_t shakeType, float intensity = 1.0f) = 0;
    virtual void cancelShake() = 0;
    virtual void dialogTips(const std::string& titleStr, const std::string& contentStr) = 0;
    virtual void openUrlBrowser(const std::string& url) = 0;
    virtual void openWebUrl(const std::string& url) = 0;
    virtual void toast(const std::string& content) = 0;
    virtual void pushMsg() = 0;
    virtual void SetLogEnable(bool enable) = 0;
    virtual void SetSDKCommonCallback(std::shared_ptr<AndroidZRVCommonCalllback> commonCallback) = 0;
    virtual void SetUserSourceCallback(std::shared_ptr<AndroidZRVUserSourceCalllback> userSourceCallback) = 0;

private:
    static inline std::unique_ptr<ZRVNativeInterface> _instance;
};

// The bridge of a run without the SDK: nothing happens, nothing is ready, a remote value is its default
// (a flag is false).
class ZRVNativeInterfaceDefault : public ZRVNativeInterface {
public:
    std::optional<std::string> GetChannel() override { return std::string(); }
    void showBannerAd(ZorvaSDKAdapter::ZorvaBannerAlign) override {}
    void hideBannerAd() override {}
    void showInterstitialAd() override {}
    void showInterstitialAd(const std::string&, IVADType) override {}
    void showRewardAd(const std::string&, std::int32_t) override {}
    void showRewardAd(const std::string&, std::int32_t, const StringDictionary&) override {}
    void showVideoAd(const std::string&, std::int32_t) override {}
    bool isBannerAdReady() override { return false; }
    bool isInterstitialAdReady() override { return false; }
    bool isRewardAdReady() override { return false; }
    bool isVideoAdReady() override { return false; }
    void SetBannerAdCallback(std::shared_ptr<AndroidBannerADZRVAdCallback>) override {}
    void setInterstitalAdCallback(std::shared_ptr<AndroidInterADZRVAdCallback>) override {}
    void SetRewardAdCallback(std::shared_ptr<AndroidRewardADZRVAdCallback>) override {}
    void setVideoAdCallback(std::shared_ptr<AndroidInterADZRVAdCallback>) override {}
    void loadInterstitialAD() override {}
    void loadRewardAD() override {}
    void loadVideoAD() override {}
    void onEvent(const std::string&) override {}
    void onEvent(const std::string&, const std::string&, const std::string&) override {}
    void onEvent(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) override {}
    void onEvent(const std::string&, const StringDictionary&) override {}
    void LevelStart(const std::string&) override {}
    void LevelEnd(const std::string&, StageResult) override {}
    void LogTrackingEvent(TrackingEventType) override {}
    std::int32_t GetConfigInt(const std::string&, std::int32_t defaultValue) override { return defaultValue; }
    std::optional<std::string> GetConfigString(const std::string&, const std::string& defaultValue) override {
        return defaultValue;
    }
    bool GetConfigBool(const std::string&, bool) override { return false; }
    void Review() override {}
    void OpenPrivacyURL() override {}
    void OpenUserTermURL() override {}
    void OpenPolicyPop() override {}
    void OpenMoreGame() override {}
    void shake(std::int32_t, float) override {}
    void cancelShake() override {}
    void dialogTips(const std::string&, const std::string&) override {}
    void openUrlBrowser(const std::string&) override {}
    void openWebUrl(const std::string&) override {}
    void toast(const std::string&) override {}
    void pushMsg() override {}
    void SetLogEnable(bool) override {}
    void SetSDKCommonCallback(std::shared_ptr<AndroidZRVCommonCalllback>) override {}
    void SetUserSourceCallback(std::shared_ptr<AndroidZRVUserSourceCalllback>) override {}
};

}  // namespace Zorva
