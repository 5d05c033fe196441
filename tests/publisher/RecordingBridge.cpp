/*
 * Records bridge calls as text in place of carrying them out. Each overridden method adds one line
 * to the shared list of calls, in call order, with its arguments written into the line. Answers
 * come from fields a test can set, from the caller's own default or from a fixed value, and the
 * callback proxies handed in are kept for later use. Take() hands over the list and starts a new
 * one.
 */
#include "tests/publisher/RecordingBridge.h"

#include <utility>

#include "platform/text/Text.h"

namespace publisher_test {

using platform::text::format;

void RecordingBridge::Init(platform::Callback initCallback) {
    // The base class receives the callback first, so anything recorded while it runs comes before
    // "init". The callback is moved away and cannot be used afterwards.
    ZRVNativeInterface::Init(std::move(initCallback));
    calls.push_back("init");
}

// Plays back the prepared answers in order and then keeps repeating the last one: with no value
// followed by "a", the first call returns no value and each later call returns "a". Without
// prepared answers the result is an empty string, which is different from no value.
std::optional<std::string> RecordingBridge::GetChannel() {
    calls.push_back("getChannel()");
    if (channelAnswers.empty()) return std::string();
    // A copy, because erasing the front element would leave a reference to it invalid.
    const std::optional<std::string> answer = channelAnswers.front();
    if (channelAnswers.size() > 1) channelAnswers.erase(channelAnswers.begin());
    return answer;
}

void RecordingBridge::showBannerAd(Zorva::ZorvaSDKAdapter::ZorvaBannerAlign pos) {
    calls.push_back("showBannerAd(" + Zorva::EnumName(pos) + ")");
}

void RecordingBridge::hideBannerAd() {
    calls.push_back("hideBannerAd()");
}

void RecordingBridge::showInterstitialAd(const std::string& adPos, Zorva::IVADType ivType) {
    // The ad type is recorded as its number, unlike the banner position above, which is recorded
    // by name.
    calls.push_back(format("showInterstitialAd({0}, {1})", adPos, static_cast<int>(ivType)));
}

void RecordingBridge::showRewardAd(const std::string& adPos, std::int32_t itemCount) {
    calls.push_back(format("showRewardAd({0}, {1})", adPos, itemCount));
}

// Records how many extra pairs came along but not their contents; two pairs end the line with "2
// pairs)".
void RecordingBridge::showRewardAd(const std::string& adPos, std::int32_t itemCount,
                                   const Zorva::StringDictionary& extraEvent) {
    calls.push_back(
        format("showRewardAd({0}, {1}, {2} pairs)", adPos, itemCount, static_cast<int>(extraEvent.size())));
}

bool RecordingBridge::isRewardAdReady() {
    calls.push_back("isRewardAdReady()");
    // A test can change this answer, while the interstitial check below is fixed at true.
    return rewardReady;
}

bool RecordingBridge::isInterstitialAdReady() {
    calls.push_back("isInterstitialAdReady()");
    return true;
}

void RecordingBridge::onEvent(const std::string& eventName) {
    calls.push_back("onEvent(" + eventName + ")");
}

void RecordingBridge::onEvent(const std::string& eventName, const std::string& key01,
                              const std::string& value01) {
    // Key and value are written flat, without braces, so the line shows that this overload was
    // called and not the dictionary one.
    calls.push_back(format("onEvent({0}, {1}, {2})", eventName, key01, value01));
}

void RecordingBridge::onEvent(const std::string& eventName, const std::string& key01,
                              const std::string& value01, const std::string& key02,
                              const std::string& value02) {
    calls.push_back(format("onEvent({0}, {1}, {2}, {3}, {4})", eventName, key01, value01, key02, value02));
}

void RecordingBridge::onEvent(const std::string& eventName, const Zorva::StringDictionary& keyValues) {
    std::string pairs;
    // Puts a space before each pair except the first and follows the dictionary's own iteration
    // order. Pairs a=1 and b=2 become {a=1 b=2}, and an empty dictionary becomes {}.
    for (const auto& [key, value] : keyValues) pairs += (pairs.empty() ? "" : " ") + key + "=" + value;
    calls.push_back("onEvent(" + eventName + ", {" + pairs + "})");
}

void RecordingBridge::LevelStart(const std::string& levelId) {
    // The recorded name is not always the method's name, here by its lower-case first letter.
    // Expected lines must match this text exactly.
    calls.push_back("levelStart(" + levelId + ")");
}

void RecordingBridge::LevelEnd(const std::string& levelId, Zorva::StageResult stageResult) {
    calls.push_back(format("levelEnd({0}, {1})", levelId, static_cast<int>(stageResult)));
}

void RecordingBridge::LogTrackingEvent(Zorva::TrackingEventType eventType) {
    calls.push_back(format("LogTrackingEvent({0})", static_cast<int>(eventType)));
}

std::int32_t RecordingBridge::GetConfigInt(const std::string& key, std::int32_t defaultValue) {
    calls.push_back(format("getConfigInt({0}, {1})", key, defaultValue));
    // Handing back the default acts like a configuration with no value for the key.
    return defaultValue;
}

std::optional<std::string> RecordingBridge::GetConfigString(const std::string& key,
                                                            const std::string& defaultValue) {
    // The quotes keep an empty default visible in the line.
    calls.push_back(format("getConfigString({0}, \"{1}\")", key, defaultValue));
    return defaultValue;
}

bool RecordingBridge::GetConfigBool(const std::string& key, bool defaultValue) {
    calls.push_back(format("getConfigBool({0}, {1})", key, defaultValue));
    return defaultValue;
}

void RecordingBridge::Review() {
    calls.push_back("review()");
}

void RecordingBridge::OpenPrivacyURL() {
    calls.push_back("openPrivacy()");
}

void RecordingBridge::OpenUserTermURL() {
    calls.push_back("openAgreement()");
}

void RecordingBridge::OpenPolicyPop() {
    // Recorded under a different name from the method, and distinct from the "openPrivacy()" line
    // of OpenPrivacyURL.
    calls.push_back("openPrivacyDialog()");
}

void RecordingBridge::OpenMoreGame() {
    calls.push_back("moreGames()");
}

void RecordingBridge::shake(std::int32_t shakeType, float intensity) {
    calls.push_back(format("shake({0}, {1})", shakeType, intensity));
}

void RecordingBridge::SetLogEnable(bool enable) {
    calls.push_back(format("setLogEnable({0})", enable));
}

void RecordingBridge::SetSDKCommonCallback(std::shared_ptr<Zorva::AndroidZRVCommonCalllback> commonCallback) {
    calls.push_back("setZrvCallback(proxy)");
    // Shares ownership, so the proxy stays alive and can be called through this field later. A
    // second call replaces it.
    commonProxy = std::move(commonCallback);
}

void RecordingBridge::SetUserSourceCallback(
    std::shared_ptr<Zorva::AndroidZRVUserSourceCalllback> userSourceCallback) {
    // Recorded as a "get" although the method is a setter; the proxy is kept in the same way as
    // the common one.
    calls.push_back("getUserSource(proxy)");
    userSourceProxy = std::move(userSourceCallback);
}

std::vector<std::string> RecordingBridge::Take() {
    // Leaves an empty list behind, so the next Take() returns only calls made since this one. A
    // fixture can also use it to drop start-up calls.
    return std::exchange(calls, {});
}

}  // namespace publisher_test
