#pragma once
// A bridge that writes down every request the facade sends, one line each in the Java method's terms
// ("showRewardAd(RV_Get_Revive, -1)"), and answers with scripted values. It keeps the proxies it is
// handed, so a test can answer through them as the SDK would.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "publisher/ZRVNativeInterface.h"
#include "publisher/ZRVProxyCallbacks.h"

namespace publisher_test {

class RecordingBridge : public Zorva::ZRVNativeInterfaceDefault {
public:
    std::vector<std::string> calls;
    std::vector<std::optional<std::string>> channelAnswers;  // one per GetChannel, then the last again
    bool rewardReady = true;
    std::shared_ptr<Zorva::AndroidZRVCommonCalllback> commonProxy;
    std::shared_ptr<Zorva::AndroidZRVUserSourceCalllback> userSourceProxy;

    void Init(platform::Callback initCallback) override;
    std::optional<std::string> GetChannel() override;
    void showBannerAd(Zorva::ZorvaSDKAdapter::ZorvaBannerAlign pos) override;
    void hideBannerAd() override;
    void showInterstitialAd(const std::string& adPos, Zorva::IVADType ivType) override;
    void showRewardAd(const std::string& adPos, std::int32_t itemCount) override;
    void showRewardAd(const std::string& adPos, std::int32_t itemCount,
                      const Zorva::StringDictionary& extraEvent) override;
    bool isRewardAdReady() override;
    bool isInterstitialAdReady() override;
    void onEvent(const std::string& eventName) override;
    void onEvent(const std::string& eventName, const std::string& key01, const std::string& value01) override;
    void onEvent(const std::string& eventName, const std::string& key01, const std::string& value01,
                 const std::string& key02, const std::string& value02) override;
    void onEvent(const std::string& eventName, const Zorva::StringDictionary& keyValues) override;
    void LevelStart(const std::string& levelId) override;
    void LevelEnd(const std::string& levelId, Zorva::StageResult stageResult) override;
    void LogTrackingEvent(Zorva::TrackingEventType eventType) override;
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
    void SetLogEnable(bool enable) override;
    void SetSDKCommonCallback(std::shared_ptr<Zorva::AndroidZRVCommonCalllback> commonCallback) override;
    void SetUserSourceCallback(
        std::shared_ptr<Zorva::AndroidZRVUserSourceCalllback> userSourceCallback) override;

    // What was recorded since the last take.
    std::vector<std::string> Take();
};

}  // namespace publisher_test
