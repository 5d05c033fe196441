/*
 * Gives the game one entry point to the publisher's services and passes its requests to the
 * managers behind them. Startup runs in stages: InitSDK loads the configuration, starts analytics
 * and ads and waits for the agreement event; ShowAntiAddiction then starts attribution and waits
 * for the anti-addiction event; AntiSucceed runs the game's callback. The managers are singletons
 * fetched at each use, and a null one is skipped or answered with a default. Counters and a flag
 * in PrefStore connect InitSDK and LevelEnd with the review prompt.
 */
#include "publisher/ZRVSDKEngine.h"

#include <charconv>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/EnumNames.h"
#include "publisher/StaticOnlineParams.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/ZRTools.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVLoadConfig.h"
#include "publisher/ZRVUtils.h"
#include "publisher/ZRiOSAdManager.h"
#include "publisher/ZorvaAdManager.h"
#include "publisher/ZorvaAnalyticsManager.h"
#include "publisher/ZorvaSDKManager.h"
#include "publisher/ZorvaStageCommonEvent.h"
#include "publisher/ZorvaUtils.h"

namespace Zorva {

namespace {

// May be null, so callers test the result before using it.
ZorvaSDKManager* Sdk() {
    return ZorvaSDKManager::Instance();
}

ZorvaAdManager* Ads() {
    return ZorvaAdManager::Instance();
}

// A key not yet stored counts from 0, so the first call writes 1. Reading and writing are separate
// steps, so calls for the same key must not overlap.
void AddToPref(const char* key) {
    platform::PrefStore::setInt(key, platform::PrefStore::getInt(key, 0) + 1);
}

// The whole text as a decimal integer, surrounding white space allowed.
std::optional<std::int32_t> ParseDecimal(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return std::nullopt;
    // A non-blank character exists, so the second search cannot fail: " 42 " has first 1 and last
    // 2, which gives length 2.
    text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
    // from_chars takes a minus sign but no plus. A lone "+" leaves an empty text, which it rejects
    // below.
    if (text.front() == '+') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check refuses trailing text such as "12a", where parsing stops at the a. A number
    // outside 32 bits, such as 3000000000, is reported through error.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

}  // namespace

void ZRVSDKEngine::InitSDK(platform::Callback initCallback) {
    mInitCallback = std::move(initCallback);
    ZRVDebugger::LogDebug("[ZRVSDKEngine] InitSDK begin");
    ZRVLoadConfig::LoadSDKConfig();
    ZorvaUtils::CheckBasicConfig();
    if (ZorvaSDKManager* sdk = Sdk()) {
        sdk->initAnalytics();
        sdk->initAdsSDK();
    }
    ZRVUtils::ActiveAutoIV(true);
    if (ZRTools* tools = ZRTools::Instance()) {
        // The handler captures this, so the engine must outlive the subscription.
        // ShowAntiAddiction drops it as its first step.
        m_agreeSubscription = tools->onAgreeHander.subscribe([this] { ShowAntiAddiction(); });
    }
    // CheckReviewPop reads this count, where 1 means the first login.
    AddToPref(kLoginCountKey);
    if (AutoIntersititialManager* autoIv = AutoIntersititialManager::Instance()) autoIv->Init();
}

void ZRVSDKEngine::ShowAntiAddiction() {
    m_agreeSubscription.reset();
    // Called here and not in InitSDK, so it runs only after the agreement event.
    ZorvaUtils::InitAttributionFirst();
    if (ZRiOSAdManager* relay = ZRiOSAdManager::Instance()) {
        m_antiSubscription = relay->onAntiSuccessHander.subscribe([this] { AntiSucceed(); });
    }
}

void ZRVSDKEngine::AntiSucceed() {
    m_antiSubscription.reset();
    // Kept: a later agreement round runs it again.
    if (mInitCallback) mInitCallback();
}

void ZRVSDKEngine::SetGameFocusListener(BoolCallback gameFocusAction) {
    // The listener is kept by the ad manager, apart from the one-shot focus slot in
    // ZRVSDKCallback.
    if (ZorvaAdManager* ads = Ads()) ads->mFocusGameAction = std::move(gameFocusAction);
}

AppChannel ZRVSDKEngine::GetChannel() {
    return AppChannel::GooglePlay;
}

void ZRVSDKEngine::ShowBanner(ZorvaSDKAdapter::ZorvaBannerAlign pos) {
    if (ZorvaAdManager* ads = Ads()) ads->ShowBanner(pos);
}

void ZRVSDKEngine::HideBanner() {
    if (ZorvaAdManager* ads = Ads()) ads->HideBanner(true);
}

void ZRVSDKEngine::ShowInterstitialAd(ZRVIVAdPositionName adPos, platform::Callback callback,
                                      IVADType ivType) {
    if (ZorvaSDKManager* sdk = Sdk()) {
        // The cast carries the bare number across, so IVADType and ZorvaSDKManager::IVType must
        // give the same kind of ad the same value.
        sdk->ShowInterstitialAd(EnumName(adPos), std::move(callback),
                                static_cast<ZorvaSDKManager::IVType>(static_cast<std::int32_t>(ivType)));
    }
}

void ZRVSDKEngine::ShowRewardAd(ZRVRVPositionName adPos, BoolCallback rewardCallback,
                                platform::Callback showFailedCallback) {
    ZorvaSDKManager* sdk = Sdk();
    if (!sdk) return;
    platform::Callback success;
    // The manager's success callback has no argument, so the game's callback is wrapped to receive
    // true; it never gets false from here, as failures have their own callback. An empty one is
    // left empty, because a wrapper around it would throw when called.
    if (rewardCallback) success = [reward = std::move(rewardCallback)] { reward(true); };
    sdk->ShowRewardAd(EnumName(adPos), std::move(success), std::move(showFailedCallback));
}

bool ZRVSDKEngine::IsReadyRewardAd() {
    ZorvaAdManager* ads = Ads();
    return ads && ads->IsReadyVideo();
}

bool ZRVSDKEngine::IsReadyInterstitialAd() {
    ZorvaAdManager* ads = Ads();
    return ads && ads->IsReadyIntersitial();
}

void ZRVSDKEngine::LogEvent(const std::string& eventSort) {
    if (ZorvaSDKManager* sdk = Sdk()) sdk->LogEventByStats(eventSort);
}

void ZRVSDKEngine::LogEvent(const std::string& eventSort, const std::string& key, const std::string& value) {
    if (ZorvaSDKManager* sdk = Sdk()) sdk->LogEventByStats(eventSort, key, value);
}

void ZRVSDKEngine::LogEvent(const std::string& eventSort, const std::string& key01,
                            const std::string& value01, const std::string& key02,
                            const std::string& value02) {
    if (ZorvaSDKManager* sdk = Sdk()) sdk->LogEventByStats(eventSort, key01, value01, key02, value02);
}

void ZRVSDKEngine::LogEvent(const std::string& eventSort, const std::optional<StringDictionary>& eventDic) {
    if (ZorvaSDKManager* sdk = Sdk()) sdk->LogEventByStats(eventSort, eventDic.value_or(StringDictionary{}));
}

void ZRVSDKEngine::LevelStart(std::int32_t level) {
    // Numbers become text so that both overloads share one path.
    LevelStart(std::to_string(level));
}

void ZRVSDKEngine::LevelStart(const std::string& level) {
    if (ZorvaStageCommonEvent* stage = ZorvaStageCommonEvent::Instance()) stage->StageStartEvent(level);
}

bool ZRVSDKEngine::LevelEnd(std::int32_t level, StageResult stageResult) {
    return LevelEnd(std::to_string(level), stageResult);
}

bool ZRVSDKEngine::LevelEnd(const std::string& level, StageResult stageResult) {
    // Counted before passCount is read below, so this success is included: after 4 earlier passes
    // the checks see 5. Other results leave the count unchanged.
    if (stageResult == StageResult::StageSucc) AddToPref(kPassCountKey);
    if (ZorvaStageCommonEvent* stage = ZorvaStageCommonEvent::Instance()) {
        switch (stageResult) {
            case StageResult::StageSucc:
                stage->StageSuccessEvent(level);
                break;
            case StageResult::StageFail:
                stage->StageFailureEvent(level);
                break;
            case StageResult::StageRetry:
                stage->StageRetryEvent(level);
                break;
            case StageResult::StageBack:
                stage->StageBackEvent(level);
                break;
        }
    }
    const std::int32_t passCount = platform::PrefStore::getInt(kPassCountKey, 0);
    ZorvaUtils::CheckPassLvAndAdEvent(passCount, false);
    // The result is inverted: false means this call opened the review prompt, true that it did
    // not.
    return !CheckReviewPop(passCount);
}

// Opens the review prompt at most once while the stored flag remains. Despite its name, pLevel
// receives the number of passes from LevelEnd, not a level's id.
bool ZRVSDKEngine::CheckReviewPop(std::int32_t pLevel) {
    if (platform::PrefStore::getInt(kHasPoppedReviewKey, 0) == 1) return false;
    const std::int32_t loginCount = platform::PrefStore::getInt(kLoginCountKey, 0);
    // The first login and later ones have separate thresholds, each compared for equality: with a
    // threshold of 5, counts of 4 and 6 open nothing. A login count of 0 matches neither branch.
    if (loginCount == 1 && pLevel == StaticOtherConfig::FirstLoginPopLevel) {
        ZRVDebugger::LogDebug("pop first review");
    } else if (loginCount >= 2 && pLevel == StaticOtherConfig::OtherLoginPopLevel) {
        ZRVDebugger::LogDebug("pop other review");
    } else {
        return false;
    }
    // Stored before the prompt is opened, so later calls stop at the flag whatever comes of the
    // prompt.
    platform::PrefStore::setInt(kHasPoppedReviewKey, 1);
    ZorvaUtils::OpenSystemReviewPop();
    return true;
}

void ZRVSDKEngine::LogRewardAdBtnShow(const std::string& pos) {
    if (ZorvaSDKManager* sdk = Sdk()) sdk->LogEventByStatsAdShow(pos);
}

std::optional<std::string> ZRVSDKEngine::GetConfigStr(const std::string& key) {
    StaticOnlineParams* params = StaticOnlineParams::Instance();
    // Without the parameter store the result is present but empty, not nullopt.
    return params ? params->GetOnlineValue(key) : std::string();
}

std::int32_t ZRVSDKEngine::GetConfigInt(const std::string& key) {
    // Missing, blank and malformed values all end in the 0 below, which the caller cannot tell
    // from a configured "0"; only the error log shows the difference.
    if (const std::optional<std::int32_t> value = ParseDecimal(GetConfigStr(key).value_or(""))) return *value;
    ZRVDebugger::LogError("[ZRVSDKEngine] GetConfigInt parse error, please check default value");
    return 0;
}

bool ZRVSDKEngine::GetConfigBool(const std::string& key) {
    // Any nonzero integer counts as true, "-3" as well as "1". The word "true" does not parse, so
    // it gives false.
    return GetConfigInt(key) != 0;
}

void ZRVSDKEngine::Review() {
    ZorvaUtils::OpenSystemReviewPop();
}

void ZRVSDKEngine::OpenPrivacyURL() {
    ZorvaUtils::OpenPrivacyURL();
}

void ZRVSDKEngine::OpenUserTermURL() {
    ZorvaUtils::OpenUserPolicy();
}

void ZRVSDKEngine::OpenMoreGame() {}

void ZRVSDKEngine::OpenUrlByBrowser(const std::string& url) {
    platform::Application::openUrl(url);
}

void ZRVSDKEngine::Shake(std::int32_t, float) {}

void ZRVSDKEngine::SetUserSourceListener(UserSourceHandler) {
    ZRiOSAdManager::Instance();
}

void ZRVSDKEngine::SetZRVCommonCallback(CommonCallbackHandler) {}

void ZRVSDKEngine::SetLogEnable(bool) {}

void ZRVSDKEngine::LogTrackingEvent(TrackingEventType eventType) {
    if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
        analytics->LogEvent(ZorvaLogType::Attribution, EnumName(eventType));
}

}  // namespace Zorva
