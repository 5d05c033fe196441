/*
 * Carries the SDK interface over to the Android side through the ZRVNativeInterface singleton.
 * Requests go out by way of Bridge(), while callbacks for advertisements, user source and common
 * events are parked in the static slots of ZRVSDKCallback, where the answer is matched to them
 * later. Those slots are shared by the whole process, not held per object or per request. Remote
 * values are asked for together with a fallback from mDefaultDic, which InitSDK fills, so InitSDK
 * should come before the first query.
 */
#include "publisher/ZRVSDKNative.h"

#include <algorithm>
#include <utility>

#include "platform/engine/Application.h"
#include "platform/log/Log.h"
#include "platform/text/Text.h"
#include "publisher/ConfigKeys.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVDesktopPages.h"
#include "publisher/ZRVNativeInterface.h"
#include "publisher/ZRVProxyCallbacks.h"

namespace Zorva {

using platform::text::format;

namespace {

ZRVNativeInterface& Bridge() {
    return ZRVNativeInterface::Instance();
}

// The dictionary is a sequence of pairs that does not itself prevent duplicate keys, hence this
// linear search before an entry is added.
bool HasKey(const ZRVParamDictionary& dictionary, const std::string& key) {
    return std::any_of(dictionary.begin(), dictionary.end(),
                       [&](const auto& entry) { return entry.first == key; });
}

}  // namespace

// Until this has run, mDefaultDic is empty and queries carry the empty text, 0 or false as their
// fallback.
void ZRVSDKNative::InitSDK(platform::Callback initCallback) {
    Bridge().Init(std::move(initCallback));
    for (const auto& entry : ZRVParams::OnlineParamDic()) {
        // The first entry for a key wins, both within one pass and across repeated calls.
        // Appending without the check would grow the list on a second InitSDK, and the lookup
        // would still find the older entry.
        if (!HasKey(mDefaultDic, entry.first)) mDefaultDic.push_back(entry);
    }
}

void ZRVSDKNative::SetGameFocusListener(BoolCallback gameFocusAction) {
    Bridge().SetGameFocusListener(std::move(gameFocusAction));
}

AppChannel ZRVSDKNative::GetChannel() {
    platform::log::info("android back getchannel : " + Bridge().GetChannel().value_or(""));
    std::optional<std::string> channel = Bridge().GetChannel();
    // No answer at all must be caught before the text is dereferenced below.
    if (!channel) return AppChannel::None;
    // The SDK's word for the plain build is replaced with the enumerator's spelling so that the
    // parse by name can find it: "default" becomes "AndroidRoot" and then AppChannel::AndroidRoot.
    // Text that matches no enumerator falls through to None.
    if (*channel == "default") *channel = "AndroidRoot";
    return EnumParse<AppChannel>(*channel).value_or(AppChannel::None);
}

void ZRVSDKNative::ShowBanner(ZorvaSDKAdapter::ZorvaBannerAlign pos) {
    Bridge().showBannerAd(pos);
}

void ZRVSDKNative::HideBanner() {
    Bridge().hideBannerAd();
}

void ZRVSDKNative::ShowInterstitialAd(ZRVIVAdPositionName adPos, platform::Callback callback,
                                      IVADType ivType) {
    // Stored before the request goes out, so that an answer finds its callback in place however
    // soon it comes. There is one slot: a second request made before the first is answered
    // displaces the first callback, which is then not called.
    ZRVSDKCallback::mInterAdCallback = std::move(callback);
    Bridge().showInterstitialAd(EnumName(adPos), ivType);
}

void ZRVSDKNative::ShowRewardAd(ZRVRVPositionName adPos, BoolCallback rewardCallback,
                                platform::Callback showFailedCallback) {
    // Both slots are written even when the arguments are null. Otherwise a callback left over from
    // an earlier request could be run by the outcome of this one.
    ZRVSDKCallback::mRewardCallback = std::move(rewardCallback);
    ZRVSDKCallback::mRewardShowFailedCallback = std::move(showFailedCallback);
    Bridge().showRewardAd(EnumName(adPos), -1);
}

bool ZRVSDKNative::IsReadyRewardAd() {
    return Bridge().isRewardAdReady();
}

bool ZRVSDKNative::IsReadyInterstitialAd() {
    return Bridge().isInterstitialAdReady();
}

void ZRVSDKNative::LogEvent(const std::string& eventSort) {
    ZRVDebugger::LogDebug("[ZRVSDKNative] logEvent : " + eventSort);
    Bridge().onEvent(eventSort);
}

void ZRVSDKNative::LogEvent(const std::string& eventSort, const std::string& key, const std::string& value) {
    ZRVDebugger::LogDebug(
        format("[ZRVSDKNative] logEvent : {0} , _key : {1} , _value : {2}", eventSort, key, value));
    Bridge().onEvent(eventSort, key, value);
}

void ZRVSDKNative::LogEvent(const std::string& eventSort, const std::string& key01,
                            const std::string& value01, const std::string& key02,
                            const std::string& value02) {
    ZRVDebugger::LogDebug(
        format("[ZRVSDKNative] logEvent : {0} , _key01 : {1} , _value01 : {2} , _key2 : {3} , _value02 : {4}",
               eventSort, key01, value01, key02, value02));
    Bridge().onEvent(eventSort, key01, value01, key02, value02);
}

void ZRVSDKNative::LogEvent(const std::string& eventSort, const std::optional<StringDictionary>& eventDic) {
    // A missing dictionary differs from an empty one: the empty one passes this check, is logged
    // with a count of 0 and is sent.
    if (!eventDic) {
        ZRVDebugger::LogError("[ZRVSDKNative] logEvent : " + eventSort +
                              " has no event dictionary; not sent");
        return;
    }
    ZRVDebugger::LogDebug(format("[ZRVSDKNative] logEvent : {0} , _eventDic.count : {1}", eventSort,
                                 static_cast<int>(eventDic->size())));
    Bridge().onEvent(eventSort, *eventDic);
}

// Numbers take the same path as named levels, so level 12 reaches the SDK as the text "12" and
// cannot be told apart from a level named "12".
void ZRVSDKNative::LevelStart(std::int32_t level) {
    LevelStart(std::to_string(level));
}

void ZRVSDKNative::LevelStart(const std::string& level) {
    ZRVDebugger::LogDebug("[ZRVSDKNative] LevelStart _level : " + level);
    Bridge().LevelStart(level);
}

// Sends the level as text itself instead of calling the overload below, so a change to how results
// are reported has to be made in both. The fixed true is not a success report from the bridge.
bool ZRVSDKNative::LevelEnd(std::int32_t level, StageResult stageResult) {
    ZRVDebugger::LogDebug(
        format("[ZRVSDKNative] LevelEnd _level : {0} , _stageResult : {1}", level, EnumName(stageResult)));
    Bridge().LevelEnd(std::to_string(level), stageResult);
    return true;
}

bool ZRVSDKNative::LevelEnd(const std::string& level, StageResult stageResult) {
    ZRVDebugger::LogDebug(
        format("[ZRVSDKNative] LevelEnd _level : {0} , _win : {1}", level, EnumName(stageResult)));
    Bridge().LevelEnd(level, stageResult);
    return true;
}

// Goes straight to the bridge rather than through LogEvent, so the debug line above is the one
// trace of it. The event and key names are what the analytics side receives; changing them starts
// a different event.
void ZRVSDKNative::LogRewardAdBtnShow(const std::string& pos) {
    ZRVDebugger::LogDebug("[ZRVSDKNative] LogRewardAdBtnShow _pos : " + pos);
    Bridge().onEvent("ad_button_show", "ad_position", pos);
}

// Takes the first matching entry and turns its value into text, whatever its stored kind, so the
// typed getters parse that text again. A key without an entry is not an error.
std::string ZRVSDKNative::GetConfigDefaultValue(const std::string& key) const {
    const auto found = std::find_if(mDefaultDic.begin(), mDefaultDic.end(),
                                    [&](const auto& entry) { return entry.first == key; });
    const std::string fallback = found == mDefaultDic.end() ? std::string() : ParamText(found->second);
    platform::log::info("getConfigDefaultValue, _key : " + key + " , tDefault : " + fallback);
    return fallback;
}

// The fallback travels with the query, leaving the choice between it and a remote value to the
// bridge. An absent answer is returned as absent, although the log line shows it as empty text.
std::optional<std::string> ZRVSDKNative::GetConfigStr(const std::string& key) {
    const std::optional<std::string> tempOnline = Bridge().GetConfigString(key, GetConfigDefaultValue(key));
    ZRVDebugger::LogDebug("[ZRVSDKNative] tempOnline , _key : " + key +
                          " , tempOnline : " + tempOnline.value_or(""));
    return tempOnline;
}

std::int32_t ZRVSDKNative::GetConfigInt(const std::string& key) {
    // A default of "30" is sent as 30; a key with no default yields the empty text and so 0, which
    // the caller cannot tell from a real 0.
    const std::int32_t fallback = platform::text::parseIntLenient(GetConfigDefaultValue(key));
    const std::int32_t tempInt = Bridge().GetConfigInt(key, fallback);
    ZRVDebugger::LogDebug(format("[ZRVSDKNative] GetConfigInt , _key : {0} , tempInt : {1}", key, tempInt));
    return tempInt;
}

bool ZRVSDKNative::GetConfigBool(const std::string& key) {
    // Defaults are read as numbers, with non-zero meaning true: "1" and "2" give true, "0" gives
    // false. A word is not a number, so it parses to 0 and gives false.
    const bool fallback = platform::text::parseIntLenient(GetConfigDefaultValue(key)) != 0;
    const bool tBoolValue = Bridge().GetConfigBool(key, fallback);
    ZRVDebugger::LogDebug(
        format("[ZRVSDKNative] GetConfigBool , _key : {0} , tBoolValue : {1}", key, tBoolValue));
    return tBoolValue;
}

void ZRVSDKNative::Review() {
    ZRVDebugger::LogDebug("[ZRVSDKNative] Review");
    Bridge().Review();
}

// Two calls are made in any case: the bridge request, then the desktop page, which is named by its
// configuration key and not by an address. OpenUserTermURL follows the same pattern.
void ZRVSDKNative::OpenPrivacyURL() {
    ZRVDebugger::LogDebug("[ZRVSDKNative] OpenPrivacyURL");
    Bridge().OpenPrivacyURL();
    ZRVDesktopPages::Open(ConfigKeys::KEY_PrivacyURL);
}

void ZRVSDKNative::OpenUserTermURL() {
    ZRVDebugger::LogDebug("[ZRVSDKNative] OpenUserTermURL");
    Bridge().OpenUserTermURL();
    ZRVDesktopPages::Open(ConfigKeys::KEY_AgreementURL);
}

void ZRVSDKNative::OpenMoreGame() {
    ZRVDebugger::LogDebug("[ZRVSDKNative] OpenMoreGame");
    Bridge().OpenMoreGame();
}

void ZRVSDKNative::OpenUrlByBrowser(const std::string& url) {
    platform::Application::openUrl(url);
}

void ZRVSDKNative::Shake(std::int32_t shakeType, float intensity) {
    Bridge().shake(shakeType, intensity);
}

void ZRVSDKNative::SetUserSourceListener(UserSourceHandler userSourceAction) {
    // The relay registered on the next line is built without the handler, so the handler has to
    // reach it through this slot and must be there first. Calling again replaces the handler and
    // registers a fresh relay.
    ZRVSDKCallback::mZRVUserSourceCallback.Store(std::move(userSourceAction));
    Bridge().SetUserSourceCallback(std::make_shared<AndroidZRVUserSourceCalllback>());
}

void ZRVSDKNative::SetZRVCommonCallback(CommonCallbackHandler commonCallback) {
    ZRVSDKCallback::mZRVCommonCallback.Store(std::move(commonCallback));
    Bridge().SetSDKCommonCallback(std::make_shared<AndroidZRVCommonCalllback>());
}

void ZRVSDKNative::SetLogEnable(bool) {}

// Uses the same two slots as ShowRewardAd, so a request by either method displaces callbacks still
// pending from the other. The placement is free text here instead of an enumerator's name, and
// extraEvent is handed to the bridge with it.
void ZRVSDKNative::PlayRewardAd(const std::string& adPos, BoolCallback rewardCallback,
                                platform::Callback playFailedCallback, const StringDictionary& extraEvent) {
    ZRVSDKCallback::mRewardCallback = std::move(rewardCallback);
    ZRVSDKCallback::mRewardShowFailedCallback = std::move(playFailedCallback);
    Bridge().showRewardAd(adPos, -1, extraEvent);
}

void ZRVSDKNative::OpenPolicyPop() {
    ZRVDebugger::LogDebug("[ZRVSDKNative] OpenPolicyPop");
    Bridge().OpenPolicyPop();
}

// Not reached through the facade, whose own LogTrackingEvent does nothing; a caller needs the
// ZRVSDKNative object itself.
void ZRVSDKNative::LogTrackingEvent(TrackingEventType eventType) {
    ZRVDebugger::LogDebug("[ZRVSDKNative] LogTrackingEvent _eventType : " + EnumName(eventType));
    Bridge().LogTrackingEvent(eventType);
}

}  // namespace Zorva
