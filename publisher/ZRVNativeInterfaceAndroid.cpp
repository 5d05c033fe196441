/*
 * Forwards the bridge's operations to Java methods on the SDK's singleton, through SDKCall. Create
 * obtains the singleton, and Init then registers the callback proxies before it starts the SDK.
 * Enums cross as 32-bit integers and dictionaries as a java.util.HashMap. JNI finds methods by
 * name and signature, so the name strings and the C++ argument types here are a contract with the
 * Java side: changing an integer's width or the number of arguments asks for a different method.
 */
#include "publisher/ZRVNativeInterfaceAndroid.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/text/Text.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVProxyCallbacks.h"

namespace Zorva {

namespace jni = platform::jni;

// A failure at any step is returned as an error and no bridge is made;
// ZRVNativeInterface::Instance() then logs it and uses the neutral bridge.
jni::Result<std::unique_ptr<ZRVNativeInterfaceAndroid>> ZRVNativeInterfaceAndroid::Create() {
    const jni::Result<jni::Class> cls = jni::findClass(kJavaClass);
    if (!cls.ok()) return cls.error();
    jni::Result<jni::Object> singleton = jni::callStatic<jni::Object>(cls.value(), "getInstance");
    if (!singleton.ok()) return singleton.error();
    // Returning null raises no Java exception, so the call counts as successful and null needs a
    // test of its own before the object is stored.
    if (singleton.value().isNull())
        return jni::Error{std::string(kJavaClass) + ".getInstance() gave null", {}};
    return std::unique_ptr<ZRVNativeInterfaceAndroid>(
        new ZRVNativeInterfaceAndroid(std::move(singleton).value()));
}

// The result is (type + 1) * intensity * 10, truncated, plus type * type * 20. For type 2 and
// intensity 0.5 that is 15 + 80 = 95.
std::int64_t ZRVNativeInterfaceAndroid::ShakeMilliseconds(std::int32_t shakeType, float intensity) {
    // The type is widened before 1 is added, so the largest 32-bit value does not overflow.
    const float scaled = static_cast<float>(std::int64_t{shakeType} + 1) * intensity * 10.0f;
    // Truncating a float beyond int's range is undefined, so an absurd shake is held at the range's ends.
    constexpr float kLowest = -2147483648.0f;
    // Floats just below 2^31 are 128 apart. 2147483647 would round up to 2^31 and make the cast
    // undefined again.
    constexpr float kHighest = 2147483520.0f;  // the largest float below 2^31
    // NaN is handled first because clamp would let it through: its comparisons with NaN are all
    // false. Type -1 with an infinite intensity gives zero times infinity, which is NaN.
    const std::int32_t truncated =
        std::isnan(scaled) ? 0 : static_cast<std::int32_t>(std::clamp(scaled, kLowest, kHighest));
    // The sum is 32-bit and wraps, as the SDK has always been sent it; only then is it widened.
    const auto type = static_cast<std::uint32_t>(shakeType);
    // Unsigned arithmetic makes the wrap well defined, where signed overflow would not be. Type -1
    // squares to 1 and adds 20. From type 10363 the square term alone passes the 32-bit range:
    // 2,147,835,380 comes out as -2,147,131,916 when the intensity is 0.
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(truncated) + type * type * 20u);
}

// Java receives 1 for the top centre and 2 for every other alignment.
std::int32_t ZRVNativeInterfaceAndroid::BannerPosition(ZorvaSDKAdapter::ZorvaBannerAlign pos) {
    return pos == ZorvaSDKAdapter::ZorvaBannerAlign::BannerCenterTopAlign ? 1 : 2;
}

void ZRVNativeInterfaceAndroid::Init(platform::Callback initCallback) {
    ZRVDebugger::LogDebug("init ----- 00");
    // The callback is stored before any Java call, so it is already in place however soon the init
    // answer comes.
    ZRVNativeInterface::Init(std::move(initCallback));
    ZRVDebugger::LogDebug("init ----- 01");
    // Each registration stands alone: one that fails is logged, and the SDK still starts.
    SDKCall("setBannerAdCallback", std::make_shared<AndroidBannerADZRVAdCallback>());
    // These markers show in the log how far the sequence got if a Java call does not return.
    ZRVDebugger::LogDebug("init ----- 01 ------- a");
    SDKCall("setInterstitalAdCallback", std::make_shared<AndroidInterADZRVAdCallback>());
    ZRVDebugger::LogDebug("init ----- 01 ------- b");
    SDKCall("setRewardAdCallback", std::make_shared<AndroidRewardADZRVAdCallback>());
    ZRVDebugger::LogDebug("init ----- 01 ------- c");
    SDKCall("setZrvCallback", std::make_shared<AndroidZRVCommonCalllback>());
    ZRVDebugger::LogDebug("init ----- 01 ------- d");
    // This comes last so that the proxies are registered by the time the SDK starts. The video and
    // user-source callbacks are not part of this sequence; they are sent through their own
    // setters.
    SDKCall("init", std::make_shared<AndroidProxyCallback>());
    ZRVDebugger::LogDebug("init ----- 02");
}

std::optional<std::string> ZRVNativeInterfaceAndroid::GetChannel() {
    // NullableString keeps a Java null apart from an empty text. The neutral bridge answers with
    // an empty text instead.
    return SDKCall<jni::NullableString>("getChannel");
}

void ZRVNativeInterfaceAndroid::showBannerAd(ZorvaSDKAdapter::ZorvaBannerAlign pos) {
    SDKCall("showBannerAd", BannerPosition(pos));
}

void ZRVNativeInterfaceAndroid::hideBannerAd() {
    SDKCall("hideBannerAd");
}

void ZRVNativeInterfaceAndroid::showInterstitialAd() {
    SDKCall("showInterstitialAd");
}

void ZRVNativeInterfaceAndroid::showInterstitialAd(const std::string& adPos, IVADType ivType) {
    SDKCall("showInterstitialAd", adPos, static_cast<std::int32_t>(ivType));
}

void ZRVNativeInterfaceAndroid::showRewardAd(const std::string& adPos, std::int32_t itemCount) {
    SDKCall("showRewardAd", adPos, itemCount);
}

namespace {

// The pairs as a new java.util.HashMap; a failure is logged as it is and gives none.
std::optional<jni::Object> javaMap(const StringDictionary& pairs) {
    // The dictionary is copied into a vector of pairs, the form newHashMap is given; the caller's
    // dictionary is left unchanged.
    jni::Result<jni::Object> map =
        jni::newHashMap(std::vector<std::pair<std::string, std::string>>(pairs.begin(), pairs.end()));
    if (!map.ok()) {
        platform::log::error(map.error().describe());
        return std::nullopt;
    }
    return std::move(map).value();
}

}  // namespace

void ZRVNativeInterfaceAndroid::showRewardAd(const std::string& adPos, std::int32_t itemCount,
                                             const StringDictionary& extraEvent) {
    // Without a map the Java call is not made at all, so the request is dropped, not sent without
    // its extra values.
    if (auto map = javaMap(extraEvent)) SDKCall("showRewardAd", adPos, itemCount, *map);
}

void ZRVNativeInterfaceAndroid::showVideoAd(const std::string& adPos, std::int32_t itemCount) {
    SDKCall("showVideoAd", adPos, itemCount);
}

bool ZRVNativeInterfaceAndroid::isBannerAdReady() {
    return SDKCall<bool>("isBannerAdReady");
}

bool ZRVNativeInterfaceAndroid::isInterstitialAdReady() {
    return SDKCall<bool>("isInterstitialAdReady");
}

bool ZRVNativeInterfaceAndroid::isRewardAdReady() {
    return SDKCall<bool>("isRewardAdReady");
}

bool ZRVNativeInterfaceAndroid::isVideoAdReady() {
    return SDKCall<bool>("isVideoAdReady");
}

void ZRVNativeInterfaceAndroid::SetBannerAdCallback(
    std::shared_ptr<AndroidBannerADZRVAdCallback> bannerCallback) {
    // This is the Java method Init already called with a default proxy, now given the caller's.
    // The caller's pointer is moved on, and no copy is kept here.
    SDKCall("setBannerAdCallback", std::move(bannerCallback));
}

void ZRVNativeInterfaceAndroid::setInterstitalAdCallback(
    std::shared_ptr<AndroidInterADZRVAdCallback> interCallback) {
    SDKCall("setInterstitalAdCallback", std::move(interCallback));
}

void ZRVNativeInterfaceAndroid::SetRewardAdCallback(
    std::shared_ptr<AndroidRewardADZRVAdCallback> rewardCallback) {
    SDKCall("setRewardAdCallback", std::move(rewardCallback));
}

void ZRVNativeInterfaceAndroid::setVideoAdCallback(
    std::shared_ptr<AndroidInterADZRVAdCallback> videoCallback) {
    // Video uses the interstitial proxy type but has its own Java setter.
    SDKCall("setVideoAdCallback", std::move(videoCallback));
}

void ZRVNativeInterfaceAndroid::loadInterstitialAD() {
    SDKCall("loadInterstitialAD");
}

void ZRVNativeInterfaceAndroid::loadRewardAD() {
    SDKCall("loadRewardAD");
}

void ZRVNativeInterfaceAndroid::loadVideoAD() {
    SDKCall("loadVideoAD");
}

void ZRVNativeInterfaceAndroid::onEvent(const std::string& eventName) {
    SDKCall("onEvent", eventName);
}

void ZRVNativeInterfaceAndroid::onEvent(const std::string& eventName, const std::string& key01,
                                        const std::string& value01) {
    // The onEvent forms share one Java name, and the arguments select the overload. Keys and
    // values alternate after the event name, so their order matters.
    SDKCall("onEvent", eventName, key01, value01);
}

void ZRVNativeInterfaceAndroid::onEvent(const std::string& eventName, const std::string& key01,
                                        const std::string& value01, const std::string& key02,
                                        const std::string& value02) {
    SDKCall("onEvent", eventName, key01, value01, key02, value02);
}

void ZRVNativeInterfaceAndroid::onEvent(const std::string& eventName, const StringDictionary& keyValues) {
    // An event whose map cannot be built is not reported.
    if (auto map = javaMap(keyValues)) SDKCall("onEvent", eventName, *map);
}

void ZRVNativeInterfaceAndroid::LevelStart(const std::string& levelId) {
    SDKCall("levelStart", levelId);
}

void ZRVNativeInterfaceAndroid::LevelEnd(const std::string& levelId, StageResult stageResult) {
    // The enum's numeric value is what Java sees, so renumbering StageResult changes the meaning
    // of the call.
    SDKCall("levelEnd", levelId, static_cast<std::int32_t>(stageResult));
}

void ZRVNativeInterfaceAndroid::LogTrackingEvent(TrackingEventType eventType) {
    SDKCall("LogTrackingEvent", static_cast<std::int32_t>(eventType));
}

std::int32_t ZRVNativeInterfaceAndroid::GetConfigInt(const std::string& key, std::int32_t defaultValue) {
    ZRVDebugger::LogDebug(platform::text::format("int _key : {0} , _default : {1}", key, defaultValue));
    // The default is passed to Java, which chooses between it and a configured value; no fallback
    // is applied here.
    return SDKCall<std::int32_t>("getConfigInt", key, defaultValue);
}

std::optional<std::string> ZRVNativeInterfaceAndroid::GetConfigString(const std::string& key,
                                                                      const std::string& defaultValue) {
    ZRVDebugger::LogDebug(platform::text::format("string _key : {0} , _default : {1}", key, defaultValue));
    return SDKCall<jni::NullableString>("getConfigString", key, defaultValue);
}

bool ZRVNativeInterfaceAndroid::GetConfigBool(const std::string& key, bool defaultValue) {
    ZRVDebugger::LogDebug(platform::text::format("bool _key : {0} , _default : {1}", key, defaultValue));
    return SDKCall<bool>("getConfigBool", key, defaultValue);
}

void ZRVNativeInterfaceAndroid::Review() {
    SDKCall("review");
}

void ZRVNativeInterfaceAndroid::OpenPrivacyURL() {
    SDKCall("openPrivacy");
}

void ZRVNativeInterfaceAndroid::OpenUserTermURL() {
    // Several Java names differ from the C++ ones, as here and in OpenMoreGame, which calls
    // moreGames. Renaming a C++ method must leave these strings alone.
    SDKCall("openAgreement");
}

void ZRVNativeInterfaceAndroid::OpenPolicyPop() {
    SDKCall("openPrivacyDialog");
}

void ZRVNativeInterfaceAndroid::OpenMoreGame() {
    SDKCall("moreGames");
}

void ZRVNativeInterfaceAndroid::shake(std::int32_t shakeType, float intensity) {
    // The duration is a 64-bit integer, which corresponds to Java's long; narrowing it would
    // change the signature looked up.
    SDKCall("shake", ShakeMilliseconds(shakeType, intensity));
}

void ZRVNativeInterfaceAndroid::cancelShake() {
    SDKCall("cancelShake");
}

void ZRVNativeInterfaceAndroid::dialogTips(const std::string& titleStr, const std::string&) {
    SDKCall("dialogTips", titleStr);
}

void ZRVNativeInterfaceAndroid::openUrlBrowser(const std::string& url) {
    SDKCall("openUrlBrowser", url);
}

void ZRVNativeInterfaceAndroid::openWebUrl(const std::string& url) {
    SDKCall("openWebUrl", url);
}

void ZRVNativeInterfaceAndroid::toast(const std::string&) {
    SDKCall("toast");
}

void ZRVNativeInterfaceAndroid::pushMsg() {
    SDKCall("pushMsg");
}

void ZRVNativeInterfaceAndroid::SetLogEnable(bool enable) {
    SDKCall("setLogEnable", enable);
}

void ZRVNativeInterfaceAndroid::SetSDKCommonCallback(
    std::shared_ptr<AndroidZRVCommonCalllback> commonCallback) {
    // The same registration Init makes with its default common proxy.
    SDKCall("setZrvCallback", std::move(commonCallback));
}

void ZRVNativeInterfaceAndroid::SetUserSourceCallback(
    std::shared_ptr<AndroidZRVUserSourceCalllback> userSourceCallback) {
    // This call both hands over the callback and asks for the user source; no return value is
    // read, as the answer comes through the callback.
    SDKCall("getUserSource", std::move(userSourceCallback));
}

}  // namespace Zorva
