#pragma once
// The bridge to the publisher's Java SDK, the singleton of com.zorva.zrv.ZRVProxyJava. Each operation
// calls one Java method by name with fixed Java argument types; a failing call (no such method, an
// exception inside the SDK) is written to the error log as it is and gives no effect, false, 0 or no
// text. Nothing is retried.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "platform/java/Call.h"
#include "platform/log/Log.h"
#include "publisher/ZRVNativeInterface.h"

namespace Zorva {

class ZRVNativeInterfaceAndroid final : public ZRVNativeInterface {
public:
    static constexpr std::string_view kJavaClass = "com.zorva.zrv.ZRVProxyJava";

    // Obtains the Java singleton; the error says why when Java or the SDK is missing.
    static platform::jni::Result<std::unique_ptr<ZRVNativeInterfaceAndroid>> Create();

    // The vibration length for a shake: (type + 1) x intensity x 10, truncated, plus type x type x 20, in
    // 32-bit arithmetic.
    static std::int64_t ShakeMilliseconds(std::int32_t shakeType, float intensity);
    // The SDK's banner positions: 1 at the top, 2 for anything else.
    static std::int32_t BannerPosition(ZorvaSDKAdapter::ZorvaBannerAlign pos);

    // Registers the four answer proxies and starts the SDK with the init proxy.
    void Init(platform::Callback initCallback) override;

    std::optional<std::string> GetChannel() override;
    void showBannerAd(ZorvaSDKAdapter::ZorvaBannerAlign pos) override;
    void hideBannerAd() override;
    void showInterstitialAd() override;
    void showInterstitialAd(const std::string& adPos, IVADType ivType) override;
    void showRewardAd(const std::string& adPos, std::int32_t itemCount) override;
    // The extra events reach Java as a java.util.HashMap.
    void showRewardAd(const std::string& adPos, std::int32_t itemCount,
                      const StringDictionary& extraEvent) override;
    void showVideoAd(const std::string& adPos, std::int32_t itemCount) override;
    bool isBannerAdReady() override;
    bool isInterstitialAdReady() override;
    bool isRewardAdReady() override;
    bool isVideoAdReady() override;
    void SetBannerAdCallback(std::shared_ptr<AndroidBannerADZRVAdCallback> bannerCallback) override;
    void setInterstitalAdCallback(std::shared_ptr<AndroidInterADZRVAdCallback> interCallback) override;
    void SetRewardAdCallback(std::shared_ptr<AndroidRewardADZRVAdCallback> rewardCallback) override;
    void setVideoAdCallback(std::shared_ptr<AndroidInterADZRVAdCallback> videoCallback) override;
    void loadInterstitialAD() override;
    void loadRewardAD() override;
    void loadVideoAD() override;
    void onEvent(const std::string& eventName) override;
    void onEvent(const std::string& eventName, const std::string& key01, const std::string& value01) override;
    void onEvent(const std::string& eventName, const std::string& key01, const std::string& value01,
                 const std::string& key02, const std::string& value02) override;
    // The pairs reach Java as a new java.util.HashMap.
    void onEvent(const std::string& eventName, const StringDictionary& keyValues) override;
    void LevelStart(const std::string& levelId) override;
    void LevelEnd(const std::string& levelId, StageResult stageResult) override;
    void LogTrackingEvent(TrackingEventType eventType) override;
    std::int32_t GetConfigInt(const std::string& key, std::int32_t defaultValue) override;
    std::optional<std::string> GetConfigString(const std::string& key,
                                               const std::string& defaultValue) override;
    bool GetConfigBool(const std::string& key, bool defaultValue) override;
    void Review() override;
    void OpenPrivacyURL() override;
    void OpenUserTermURL() override;
    void OpenPolicyPop() override;
    void OpenMoreGame() override;
    void shake(std::int32_t shakeType, float intensity) override;
    void cancelShake() override;
    // The SDK's dialog takes the title only.
    void dialogTips(const std::string& titleStr, const std::string& contentStr) override;
    void openUrlBrowser(const std::string& url) override;
    void openWebUrl(const std::string& url) override;
    // The SDK's toast takes no text.
    void toast(const std::string& content) override;
    void pushMsg() override;
    void SetLogEnable(bool enable) override;
    void SetSDKCommonCallback(std::shared_ptr<AndroidZRVCommonCalllback> commonCallback) override;
    void SetUserSourceCallback(std::shared_ptr<AndroidZRVUserSourceCalllback> userSourceCallback) override;

private:
    explicit ZRVNativeInterfaceAndroid(platform::jni::Object javaSingleton) : jo(std::move(javaSingleton)) {}

    // The guard around every Java call: a failure is logged as Java reported it and gives R's default.
    template <class R = void, class... Args>
    R SDKCall(std::string_view method, Args&&... args) {
        auto result = platform::jni::call<R>(jo, method, std::forward<Args>(args)...);
        if (!result.ok()) platform::log::error(result.error().describe());
        if constexpr (!std::is_void_v<R>) return std::move(result).value();
    }

    const platform::jni::Object jo;
};

}  // namespace Zorva
