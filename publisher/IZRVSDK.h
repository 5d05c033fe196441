/*
 * Declares the abstract boundary through which game code reaches advertisements, analytics events,
 * remote configuration and a few device services. It holds no state and no behaviour: every
 * operation except the destructor is pure, so an implementation must define all of them before it
 * can be created. Readiness can be asked before an advertisement is shown, and the outcome of a
 * show comes back through the callbacks passed with the request.
 */
#pragma once
// What the publisher SDK offers the game, whichever implementation serves it. Every operation runs on
// the main thread and returns at once; answers come later through the slots of ZRVSDKCallback.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/engine/MainThread.h"
#include "publisher/ZRVEnums.h"
#include "publisher/ZRVSDKCallback.h"
#include "publisher/ZorvaSDKAdapter.h"

namespace Zorva {

using StringDictionary = std::map<std::string, std::string>;

class IZRVSDK {
public:
    // Lets an implementation be destroyed through a pointer to this interface.
    virtual ~IZRVSDK() = default;

    virtual void InitSDK(platform::Callback initCallback = nullptr) = 0;
    virtual void SetGameFocusListener(BoolCallback gameFocusAction) = 0;
    virtual AppChannel GetChannel() = 0;
    virtual void ShowBanner(ZorvaSDKAdapter::ZorvaBannerAlign pos) = 0;
    virtual void HideBanner() = 0;
    // Default arguments follow the static type of the caller's pointer, so these apply to calls
    // made through IZRVSDK; an implementation has to accept an empty callback.
    virtual void ShowInterstitialAd(ZRVIVAdPositionName adPos, platform::Callback callback = nullptr,
                                    IVADType ivType = IVADType::IV1) = 0;
    virtual void ShowRewardAd(ZRVRVPositionName adPos, BoolCallback rewardCallback = nullptr,
                              platform::Callback showFailedCallback = nullptr) = 0;
    virtual bool IsReadyRewardAd() = 0;
    virtual bool IsReadyInterstitialAd() = 0;
    virtual void LogEvent(const std::string& eventSort) = 0;
    virtual void LogEvent(const std::string& eventSort, const std::string& key, const std::string& value) = 0;
    virtual void LogEvent(const std::string& eventSort, const std::string& key01, const std::string& value01,
                          const std::string& key02, const std::string& value02) = 0;
    // The dictionary must be given; without one nothing is sent.
    virtual void LogEvent(const std::string& eventSort, const std::optional<StringDictionary>& eventDic) = 0;
    // The overload follows the argument's type: LevelStart(3) comes here, LevelStart("3") goes to
    // the text form.
    virtual void LevelStart(std::int32_t level) = 0;
    virtual void LevelStart(const std::string& level) = 0;
    virtual bool LevelEnd(std::int32_t level, StageResult stageResult) = 0;
    virtual bool LevelEnd(const std::string& level, StageResult stageResult) = 0;
    virtual void LogRewardAdBtnShow(const std::string& pos) = 0;
    // No text when the SDK gave none.
    virtual std::optional<std::string> GetConfigStr(const std::string& key) = 0;
    // Unlike that of GetConfigStr, the return type has no way to say that no value was given.
    virtual std::int32_t GetConfigInt(const std::string& key) = 0;
    virtual bool GetConfigBool(const std::string& key) = 0;
    virtual void Review() = 0;
    virtual void OpenPrivacyURL() = 0;
    virtual void OpenUserTermURL() = 0;
    virtual void OpenMoreGame() = 0;
    virtual void OpenUrlByBrowser(const std::string& url) = 0;
    virtual void Shake(std::int32_t shakeType, float intensity = 1.0f) = 0;
    virtual void SetUserSourceListener(UserSourceHandler userSourceAction) = 0;
    virtual void SetZRVCommonCallback(CommonCallbackHandler commonCallback) = 0;
    virtual void SetLogEnable(bool enable) = 0;
};

}  // namespace Zorva
