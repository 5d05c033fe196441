/*
 * Connects the native advertisement events to the callbacks of the game's requests. Init
 * subscribes the handlers to ZRUniversalFunc; after that a load or show request only stores its
 * callback, and the answer comes when a matching event fires. There is one slot for each kind of
 * request, so a new request replaces the callback of the one before it. Load callbacks stay in
 * their slot after an answer, while show callbacks are taken out when the show ends.
 */
#include "publisher/ZorvaSDKAdapter.h"

#include <utility>

#include "platform/engine/Engine.h"
#include "platform/text/Text.h"
#include "publisher/ZRAndroidAdManager.h"
#include "publisher/ZRUniversalFunc.h"
#include "publisher/ZRVDebugger.h"

namespace Zorva {

namespace {

void EnsureRelay() {
    // Called for its effect alone: the instance is brought into being if needed, and the result is
    // not used.
    ZRAndroidAdManager::Instance();
}

// Runs a copy: a callback may start the next request, which replaces the stored one.
template <class F, class... Args>
void Answer(F callback, Args&&... args) {
    // An empty slot is normal, because an event can arrive with no request pending or after its
    // show has ended.
    if (callback) callback(std::forward<Args>(args)...);
}

}  // namespace

ZorvaSDKAdapter* ZorvaSDKAdapter::Instance() {
    platform::Engine* engine = platform::Engine::current();
    return engine ? &engine->facility<ZorvaSDKAdapter>() : nullptr;
}

void ZorvaSDKAdapter::Init() {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter] init android");
    // Subscribes before the relay is brought up, so an event raised while it starts already finds
    // its handlers. Init is meant to run once per adapter: a second call would add a second set of
    // handlers, and a load callback would hear each event twice.
    ZorvaCallbackInit();
    EnsureRelay();
}

void ZorvaSDKAdapter::ZorvaCallbackInit() {
    using F = ZRUniversalFunc;
    // Binds a handler without parameters to an event. The member pointer is captured by value
    // because it must outlast this call, and the raw this is covered by m_subscriptions, which
    // belongs to the adapter.
    auto on = [this](platform::Multicast<>& action, void (ZorvaSDKAdapter::*handler)()) {
        m_subscriptions.push_back(action.subscribe([this, handler] { (this->*handler)(); }));
    };
    on(F::onSetNativeBannerListener_onAdLoaded, &ZorvaSDKAdapter::onNativeBannerAdLoaded);
    on(F::onSetNativeBannerListener_onAdLoadFail, &ZorvaSDKAdapter::onNativeBannerAdLoadFail);
    on(F::onSetBannerListener_onAdLoaded, &ZorvaSDKAdapter::onBannerAdLoad);
    on(F::onSetBannerListener_onAdFailedToLoad, &ZorvaSDKAdapter::onBannerAdLoadFail);
    on(F::onSetNativeListener_onAdLoaded, &ZorvaSDKAdapter::onNativeAdLoaded);
    on(F::onSetNativeListener_onAdFailedToLoad, &ZorvaSDKAdapter::onNativeAdLoadFail);
    // Subscribed by hand because this event carries the reward text, which the helper above cannot
    // pass on.
    m_subscriptions.push_back(F::onSetRewardListener_onRewardedVideoAdClosed.subscribe(
        [this](const std::string& isReward) { onRewardedVideoAdPlayClosed(isReward); }));
    on(F::onSetRewardListener_onRewardedVideoAdFailedToLoad, &ZorvaSDKAdapter::onRewardedVideoAdLoadFail);
    on(F::onSetRewardListener_onRewardedVideoAdLoaded, &ZorvaSDKAdapter::onRewardedVideoAdLoaded);
    on(F::onSetRewardListener_onRewardedVideoAdPlayFail, &ZorvaSDKAdapter::onRewardedVideoAdPlayFail);
    on(F::onSetRewardListener_onRewardedVideoStarted, &ZorvaSDKAdapter::onRewardedVideoAdPlayStart);
    on(F::onSetInterstitialListener_onAdClosed, &ZorvaSDKAdapter::onInterstitialAdClose);
    on(F::onSetInterstitialListener_onAdFailedToLoad, &ZorvaSDKAdapter::onInterstitialAdLoadFail);
    on(F::onSetInterstitialListener_onAdLoaded, &ZorvaSDKAdapter::onInterstitialAdLoad);
    on(F::onSetInterstitialListener_onShowFailed, &ZorvaSDKAdapter::onInterstitialAdFailedToShow);
    on(F::onSetInterstitialListener_onShowSuccess, &ZorvaSDKAdapter::onInterstitialAdShow);
}

// ---- requests: this platform has no native SDK to pass them to ----

void ZorvaSDKAdapter::LoadBanner(LoadCallback _callback) {
    // A load still waiting for its answer loses its callback here and hears nothing more.
    m_bannerLoadCallback = std::move(_callback);
    EnsureRelay();
}

void ZorvaSDKAdapter::LoadInterstitial(LoadCallback _callback) {
    m_intersitialLoadCallback = std::move(_callback);
    EnsureRelay();
}

void ZorvaSDKAdapter::LoadVideo(LoadCallback _callback) {
    m_videoLoadCallback = std::move(_callback);
    EnsureRelay();
}

void ZorvaSDKAdapter::LoadNative(LoadCallback _callback) {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter]  LoadNative -------");
    m_nativeLoadCallback = std::move(_callback);
}

void ZorvaSDKAdapter::ShowVideo(VideoCallback _callback) {
    // Stored even though no native SDK receives the request; the callback runs only if a reward
    // event arrives.
    m_videoShowCallback = std::move(_callback);
    EnsureRelay();
}

void ZorvaSDKAdapter::ShowIntersitial(IntersitialCallback _callback) {
    m_intersitialShowCallback = std::move(_callback);
    EnsureRelay();
}

void ZorvaSDKAdapter::ShowBanner(ZorvaBannerAlign) {
    if (!m_bannerHasShowed) EnsureRelay();
}

void ZorvaSDKAdapter::ShowNative(float, float, float, float) {
    EnsureRelay();
}

void ZorvaSDKAdapter::RemoveBanner(bool _clean) {
    ZRVDebugger::LogDebug(platform::text::format("in ZorvaSDKAdapter, RemoveBanner , _clean : {0}", _clean));
    EnsureRelay();
}

void ZorvaSDKAdapter::RemoveNative(bool) {}

bool ZorvaSDKAdapter::IsReadyVideo() {
    EnsureRelay();
    return false;
}

bool ZorvaSDKAdapter::IsReadyIntersitial() {
    EnsureRelay();
    return false;
}

bool ZorvaSDKAdapter::IsReadyNative() {
    EnsureRelay();
    return false;
}

bool ZorvaSDKAdapter::IsReadyBanner() {
    // Set by either banner load event. A later failed load or RemoveBanner does not touch the
    // flag, so the answer stays true.
    return m_bannerLoaded;
}

// ---- native events ----

void ZorvaSDKAdapter::initSuccess() {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter]: sdk init succ");
}

void ZorvaSDKAdapter::initFail() {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter]: sdk init Fail.");
}

void ZorvaSDKAdapter::onInterstitialAdShow() {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter]: Interstitial ad show.");
    // The callback stays in its slot, since the same show still has to report CLOSE or FAIL
    // through it.
    Answer(m_intersitialShowCallback, ZorvaIntersitialStatus::SHOW);
}

void ZorvaSDKAdapter::onInterstitialAdClose() {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter]: Interstitial ad close.");
    ReportIntersitialEnd(ZorvaIntersitialStatus::CLOSE);
}

void ZorvaSDKAdapter::onInterstitialAdFailedToShow() {
    ReportIntersitialEnd(ZorvaIntersitialStatus::FAIL);
}

// Shared by the close and the failed show. The slot is emptied before the callback runs, so the
// callback may start the next show; clearing it afterwards would wipe out the callback just
// stored.
void ZorvaSDKAdapter::ReportIntersitialEnd(ZorvaIntersitialStatus status) {
    // The show is over: a repeated message finds nothing to answer.
    Answer(std::exchange(m_intersitialShowCallback, nullptr), status);
}

void ZorvaSDKAdapter::onInterstitialAdLoad() {
    // The load callback is not taken out, so a further load event answers it again until another
    // LoadInterstitial replaces it.
    Answer(m_intersitialLoadCallback, true);
}

void ZorvaSDKAdapter::onInterstitialAdLoadFail() {
    Answer(m_intersitialLoadCallback, false);
}

void ZorvaSDKAdapter::onRewardedVideoAdLoaded() {
    Answer(m_videoLoadCallback, true);
}

void ZorvaSDKAdapter::onRewardedVideoAdLoadFail() {
    Answer(m_videoLoadCallback, false);
}

void ZorvaSDKAdapter::onRewardedVideoAdPlayStart() {
    // Not an end status, so the callback is kept for the close or the failure.
    Answer(m_videoShowCallback, ZorvaVideoStatus::SHOW);
}

void ZorvaSDKAdapter::onRewardedVideoAdPlayFail() {
    // A failure ends the show: a close event arriving afterwards finds the slot empty and reports
    // neither CLOSE nor a reward.
    Answer(std::exchange(m_videoShowCallback, nullptr), ZorvaVideoStatus::FAIL);
}

void ZorvaSDKAdapter::onRewardedVideoAdPlayClosed(const std::string& _isReward) {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter]: reward ad close, isReward : " + _isReward);
    // Taken out first, so a repeated message cannot grant the reward twice.
    const VideoCallback callback = std::exchange(m_videoShowCallback, nullptr);
    if (!callback) return;
    // Both statuses go to the local copy. If the game starts another video on CLOSE, the new
    // callback is stored in the slot and the reward result still reaches the old one.
    callback(ZorvaVideoStatus::CLOSE);
    // The comparison is exact, so "true" or an empty text counts as CANCEL.
    callback(_isReward == "True" ? ZorvaVideoStatus::SUCCESS : ZorvaVideoStatus::CANCEL);
}

void ZorvaSDKAdapter::onBannerAdLoad() {
    Answer(m_bannerLoadCallback, true);
    m_bannerLoaded = true;
}

void ZorvaSDKAdapter::onNativeBannerAdLoaded() {
    // Native banners share the callback and the ready flag with plain banners, so LoadBanner is
    // answered by whichever kind loads.
    Answer(m_bannerLoadCallback, true);
    m_bannerLoaded = true;
}

void ZorvaSDKAdapter::onBannerAdLoadFail() {
    Answer(m_bannerLoadCallback, false);
}

void ZorvaSDKAdapter::onNativeBannerAdLoadFail() {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter] onNativeBannerAdLoadFail.");
    Answer(m_bannerLoadCallback, false);
}

void ZorvaSDKAdapter::onNativeAdLoaded() {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter] onNativeAdLoaded ----");
    Answer(m_nativeLoadCallback, true);
}

void ZorvaSDKAdapter::onNativeAdLoadFail() {
    ZRVDebugger::LogDebug("[ZorvaSDKAdapter] onNativeAdLoadFail ----");
    Answer(m_nativeLoadCallback, false);
}

}  // namespace Zorva
