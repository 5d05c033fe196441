/*
 * Hands the game's calls to the one SDK implementation held in m_sdkInterface, which is reached
 * through Sdk() and made there when missing. Interstitial and rewarded requests first meet the
 * advertisement switches and may be answered here, without the implementation hearing of them.
 * Remote-value queries turn their enum key into text on the way, and what the implementation
 * answers goes back to the game unaltered. Creating the facade makes the implementation but does
 * not initialise it; that takes a call to InitSDK.
 */
#include "publisher/ZRVSDKManager.h"

#include <utility>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/ZRVSDKNative.h"

using Zorva::EnumName;

MEADOWRAID_TYPE(ZRVSDKManager, "ZRVSDKManager") {
    type.field("IsNoAllAD", &ZRVSDKManager::IsNoAllAD);
    type.field("IsNoInterstitialAD", &ZRVSDKManager::IsNoInterstitialAD);
}

// The reference holds until UseSDKInterface replaces the object behind it, so fetch it afresh for
// a call rather than keeping it. An empty pointer at any time, not just at the start, leads to a
// new ZRVSDKNative.
Zorva::IZRVSDK& ZRVSDKManager::Sdk() {
    if (!m_sdkInterface) m_sdkInterface = std::make_unique<Zorva::ZRVSDKNative>();
    return *m_sdkInterface;
}

void ZRVSDKManager::OnInstanceCreate() {
    ZRVSingleton::OnInstanceCreate();
    Sdk();
}

// The previous implementation is destroyed here together with its state, such as the defaults it
// gathered in InitSDK, and nothing is carried over or initialised. Passing null is allowed: the
// next call through Sdk() builds a native one again.
void ZRVSDKManager::UseSDKInterface(std::unique_ptr<Zorva::IZRVSDK> sdkInterface) {
    m_sdkInterface = std::move(sdkInterface);
}

void ZRVSDKManager::InitSDK(platform::Callback initCallback) {
    Sdk().InitSDK(std::move(initCallback));
}

void ZRVSDKManager::SetGameFocusListener(Zorva::BoolCallback gameFocusAction) {
    Sdk().SetGameFocusListener(std::move(gameFocusAction));
}

Zorva::AppChannel ZRVSDKManager::GetChannel() {
    return Sdk().GetChannel();
}

// The shared flag is set here as well because the implementation may ignore the call, as
// ZRVSDKNative does with its empty SetLogEnable.
void ZRVSDKManager::SetLogEnable(bool enable) {
    StaticOtherConfig::IsDebugLog = enable;
    Sdk().SetLogEnable(enable);
}

void ZRVSDKManager::ShowInterstitialAd(ZRVIVAdPositionName adPos, platform::Callback callback,
                                       Zorva::IVADType ivType) {
    // Either switch is enough. The callback still runs, so a caller that continues its flow from
    // it does not stall when no advertisement appears; it must cope with being called back before
    // this method returns.
    if (IsNoAllAD || IsNoInterstitialAD) {
        if (callback) callback();
        return;
    }
    Sdk().ShowInterstitialAd(adPos, std::move(callback), ivType);
}

void ZRVSDKManager::ShowRewardAd(ZRVRVPositionName adPos, Zorva::BoolCallback rewardCallback,
                                 platform::Callback showFailedCallback) {
    // IsNoInterstitialAD plays no part here: with it alone set, the request goes on to the SDK.
    // Under IsNoAllAD the player gets the reward without watching, and showFailedCallback is
    // dropped without being called.
    if (IsNoAllAD) {
        if (rewardCallback) rewardCallback(true);
        return;
    }
    Sdk().ShowRewardAd(adPos, std::move(rewardCallback), std::move(showFailedCallback));
}

// Reports the SDK's own state, whatever the switches say. Under IsNoAllAD an answer of false does
// not mean that ShowInterstitialAd would withhold its callback.
bool ZRVSDKManager::IsReadyInterstitialAd() {
    return Sdk().IsReadyInterstitialAd();
}

bool ZRVSDKManager::IsReadyRewardAd() {
    return Sdk().IsReadyRewardAd();
}

void ZRVSDKManager::ShowBanner(Zorva::ZorvaSDKAdapter::ZorvaBannerAlign bannerAlign) {
    Sdk().ShowBanner(bannerAlign);
}

void ZRVSDKManager::HideBanner() {
    Sdk().HideBanner();
}

void ZRVSDKManager::LogEvent(const std::string& eventSort) {
    Sdk().LogEvent(eventSort);
}

void ZRVSDKManager::LogEvent(const std::string& eventSort, const std::string& key, const std::string& value) {
    Sdk().LogEvent(eventSort, key, value);
}

void ZRVSDKManager::LogEvent(const std::string& eventSort, const std::string& key01,
                             const std::string& value01, const std::string& key02,
                             const std::string& value02) {
    Sdk().LogEvent(eventSort, key01, value01, key02, value02);
}

// A missing dictionary is passed on as it is, and the implementation decides what becomes of the
// event; ZRVSDKNative logs an error and sends nothing.
void ZRVSDKManager::LogEvent(const std::string& eventSort,
                             const std::optional<Zorva::StringDictionary>& eventDic) {
    Sdk().LogEvent(eventSort, eventDic);
}

void ZRVSDKManager::LevelStart(std::int32_t level) {
    Sdk().LevelStart(level);
}

void ZRVSDKManager::LevelStart(const std::string& level) {
    Sdk().LevelStart(level);
}

bool ZRVSDKManager::LevelEnd(std::int32_t level, Zorva::StageResult stageResult) {
    return Sdk().LevelEnd(level, stageResult);
}

bool ZRVSDKManager::LevelEnd(const std::string& level, Zorva::StageResult stageResult) {
    return Sdk().LevelEnd(level, stageResult);
}

void ZRVSDKManager::LogRewardAdBtnShow(const std::string& pos) {
    Sdk().LogRewardAdBtnShow(pos);
}

void ZRVSDKManager::LogTrackingEvent(Zorva::TrackingEventType) {}

// EnumName makes the enumerator's spelling the remote key, so renaming a member of ZRVParamKey
// changes which value is asked for and which built-in default is found.
std::optional<std::string> ZRVSDKManager::GetConfigStr(ZRVParamKey key) {
    return Sdk().GetConfigStr(EnumName(key));
}

std::int32_t ZRVSDKManager::GetConfigInt(ZRVParamKey key) {
    return Sdk().GetConfigInt(EnumName(key));
}

bool ZRVSDKManager::GetConfigBool(ZRVParamKey key) {
    return Sdk().GetConfigBool(EnumName(key));
}

// Both key enums end up as plain text in the same lookup, so members spelled alike in the two
// would read the same remote value.
std::optional<std::string> ZRVSDKManager::GetConfigStr(Zorva::ZorvaInnerParamKey key) {
    return Sdk().GetConfigStr(EnumName(key));
}

std::int32_t ZRVSDKManager::GetConfigInt(Zorva::ZorvaInnerParamKey key) {
    return Sdk().GetConfigInt(EnumName(key));
}

bool ZRVSDKManager::GetConfigBool(Zorva::ZorvaInnerParamKey key) {
    return Sdk().GetConfigBool(EnumName(key));
}

void ZRVSDKManager::Review() {
    Sdk().Review();
}

void ZRVSDKManager::OpenPrivacyURL() {
    Sdk().OpenPrivacyURL();
}

void ZRVSDKManager::OpenUserTermURL() {
    Sdk().OpenUserTermURL();
}

void ZRVSDKManager::OpenMoreGame() {
    Sdk().OpenMoreGame();
}

void ZRVSDKManager::OpenUrlByBrowser(const std::string& url) {
    Sdk().OpenUrlByBrowser(url);
}

void ZRVSDKManager::Shake(std::int32_t shakeType, float intensity) {
    Sdk().Shake(shakeType, intensity);
}

void ZRVSDKManager::SetUserSourceListener(Zorva::UserSourceHandler userSourceAction) {
    Sdk().SetUserSourceListener(std::move(userSourceAction));
}

void ZRVSDKManager::SetZRVCommonCallback(Zorva::CommonCallbackHandler commonCallbackAction) {
    Sdk().SetZRVCommonCallback(std::move(commonCallbackAction));
}
