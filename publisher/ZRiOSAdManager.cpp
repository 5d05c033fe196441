/*
 * Turns text messages from the native advertisement side into C++ callbacks. A message names a
 * method in the type table below, and that method raises a static action of ZRUniversalFunc, so
 * listeners subscribe there and need no reference to the relay. Two messages work on the relay's
 * own members instead: AntiSuccessCallback raises its multicast, and onUserSource calls its stored
 * handler. Nothing here checks the order of messages or remembers earlier ones; a listener that
 * depends on load, show and close arriving in sequence has to track that itself.
 */
#include "publisher/ZRiOSAdManager.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "publisher/ZRUniversalFunc.h"
#include "publisher/ZRVDebugger.h"

using F = ZRUniversalFunc;

// Binds message names to methods. The text is what a sender uses to reach a handler, so renaming a
// C++ method is harmless as long as its text stays, while changing the text cuts the handler off
// from its messages. A new handler needs a row here as well as a declaration.
MEADOWRAID_TYPE(ZRiOSAdManager, "ZRiOSAdManager") {
    // The one handler in the table that takes no text; the others accept a string even when they
    // ignore it.
    type.operation("AntiSuccessCallback", &ZRiOSAdManager::AntiSuccessCallback);
    type.operation("onUserSource", &ZRiOSAdManager::onUserSource);
    type.operation("ZRInterstitialAdLoad", &ZRiOSAdManager::ZRInterstitialAdLoad);
    type.operation("ZRInterstitialAdLoadFail", &ZRiOSAdManager::ZRInterstitialAdLoadFail);
    type.operation("ZRInterstitialAdShow", &ZRiOSAdManager::ZRInterstitialAdShow);
    type.operation("ZRInterstitialAdsShowFail", &ZRiOSAdManager::ZRInterstitialAdsShowFail);
    type.operation("ZRInterstitialAdClose", &ZRiOSAdManager::ZRInterstitialAdClose);
    type.operation("ZRInterstitialAdClick", &ZRiOSAdManager::ZRInterstitialAdClick);
    type.operation("ZRInterstitialAdsEndPlaying", &ZRiOSAdManager::ZRInterstitialAdsEndPlaying);
    type.operation("ZRInterstitialAdFailedToPlay", &ZRiOSAdManager::ZRInterstitialAdFailedToPlay);
    type.operation("ZRInterstitialAdsStartPlayVideo", &ZRiOSAdManager::ZRInterstitialAdsStartPlayVideo);
    type.operation("ZRVideoAdLoaded", &ZRiOSAdManager::ZRVideoAdLoaded);
    type.operation("ZRVideoAdLoadFail", &ZRiOSAdManager::ZRVideoAdLoadFail);
    type.operation("ZRVideoAdPlayStart", &ZRiOSAdManager::ZRVideoAdPlayStart);
    type.operation("ZRVideoAdPlayEnd", &ZRiOSAdManager::ZRVideoAdPlayEnd);
    type.operation("ZRVideoAdPlayFail", &ZRiOSAdManager::ZRVideoAdPlayFail);
    type.operation("ZRVideoAdPlayClosed", &ZRiOSAdManager::ZRVideoAdPlayClosed);
    type.operation("ZRVideoAdPlayClicked", &ZRiOSAdManager::ZRVideoAdPlayClicked);
    type.operation("ZRVideoAdDidRewardedSuccess", &ZRiOSAdManager::ZRVideoAdDidRewardedSuccess);
    type.operation("ZRBannerAdLoad", &ZRiOSAdManager::ZRBannerAdLoad);
    type.operation("ZRBannerAdLoadFail", &ZRiOSAdManager::ZRBannerAdLoadFail);
    type.operation("ZRBannerAdDidShow", &ZRiOSAdManager::ZRBannerAdDidShow);
    type.operation("ZRBannerAdDidClick", &ZRiOSAdManager::ZRBannerAdDidClick);
    type.operation("ZRBannerAdDidClickCloseButton", &ZRiOSAdManager::ZRBannerAdDidClickCloseButton);
    type.operation("ZRNativeAdLoadFail", &ZRiOSAdManager::ZRNativeAdLoadFail);
    type.operation("ZRNativeAdLoaded", &ZRiOSAdManager::ZRNativeAdLoaded);
    type.operation("ZRNativeAdDidShow", &ZRiOSAdManager::ZRNativeAdDidShow);
    type.operation("ZRNativeAdDidClick", &ZRiOSAdManager::ZRNativeAdDidClick);
    type.operation("ZRNativeBannerAdLoad", &ZRiOSAdManager::ZRNativeBannerAdLoad);
    type.operation("ZRNativeBannerAdLoadFail", &ZRiOSAdManager::ZRNativeBannerAdLoadFail);
    type.operation("ZRGetUserSource", &ZRiOSAdManager::ZRGetUserSource);
}

namespace {

// Shared body of the interstitial handlers: logs the message name with its text, then raises the
// action. The text goes no further than the log, so listeners learn only that the event happened.
// The action is taken by reference so that the subscribers of the shared static are the ones run.
void Interstitial(const char* handler, const std::string& obj, ZRUniversalFunc::Action& action) {
    Zorva::ZRVDebugger::LogDebug(std::string(handler) + ", obj : " + obj);
    action.raise();
}

}  // namespace

ZRiOSAdManager* ZRiOSAdManager::Instance() {
    // The reference is tested on each call, so a relay that is no longer alive is replaced by a
    // new one. Handlers added to the old relay's onAntiSuccessHander are not carried over.
    if (!s_instance) {
        platform::Object* holder = platform::Object::create(std::string(kObjectName));
        // With no holder object there is no relay, and callers have to test the result for null,
        // as antiSuccessHandle does.
        if (!holder) return nullptr;
        s_instance = holder->addComponent<ZRiOSAdManager>();
        holder->markPersistent();
    }
    return s_instance.get();
}

// Static way to raise the same event as AntiSuccessCallback, for callers without a relay at hand.
// It may create the relay as a side effect, and a relay made at that moment has no subscribers
// yet.
void ZRiOSAdManager::antiSuccessHandle() {
    if (ZRiOSAdManager* relay = Instance()) relay->onAntiSuccessHander.raise();
}

void ZRiOSAdManager::AntiSuccessCallback() {
    onAntiSuccessHander.raise();
}

void ZRiOSAdManager::onUserSource(const std::string& obj) {
    // Only the exact text "0" counts as organic: "1", "00" and an empty text all give false.
    const bool organic = obj == "0";
    platform::log::info("onUserSource : " + obj);
    // The handler is tested before the call, so a message that arrives with none set ends after
    // logging. The handler is kept after use, so a repeated message would call it again.
    if (!m_userSourceCallback) {
        platform::log::info("callback is empty empty empyt");
        return;
    }
    m_userSourceCallback(organic, "");
    platform::log::info("callback is not empyt");
}

void ZRiOSAdManager::ZRInterstitialAdLoad(const std::string& obj) {
    Interstitial("ZRInterstitialAdLoad", obj, F::onSetInterstitialListener_onAdLoaded);
}
void ZRiOSAdManager::ZRInterstitialAdLoadFail(const std::string& obj) {
    Interstitial("ZRInterstitialAdLoadFail", obj, F::onSetInterstitialListener_onAdFailedToLoad);
}
void ZRiOSAdManager::ZRInterstitialAdShow(const std::string& obj) {
    Interstitial("ZRInterstitialAdShow", obj, F::onSetInterstitialListener_onShowSuccess);
}
// A failed show and a failed playback (ZRInterstitialAdFailedToPlay) raise separate actions, so a
// listener that treats both as failure must subscribe to both.
void ZRiOSAdManager::ZRInterstitialAdsShowFail(const std::string& obj) {
    Interstitial("ZRInterstitialAdsShowFail", obj, F::onSetInterstitialListener_onShowFailed);
}
void ZRiOSAdManager::ZRInterstitialAdClose(const std::string& obj) {
    Interstitial("ZRInterstitialAdClose", obj, F::onSetInterstitialListener_onAdClosed);
}
void ZRiOSAdManager::ZRInterstitialAdClick(const std::string& obj) {
    Interstitial("ZRInterstitialAdClick", obj, F::onSetInterstitialListener_onClick);
}
void ZRiOSAdManager::ZRInterstitialAdsEndPlaying(const std::string& obj) {
    Interstitial("ZRInterstitialAdsEndPlaying", obj, F::onSetInterstitialListener_onEndPlaying);
}
void ZRiOSAdManager::ZRInterstitialAdFailedToPlay(const std::string& obj) {
    Interstitial("ZRInterstitialAdFailedToPlay", obj, F::onSetInterstitialListener_onFailedToPlay);
}
void ZRiOSAdManager::ZRInterstitialAdsStartPlayVideo(const std::string& obj) {
    Interstitial("ZRInterstitialAdsStartPlayVideo", obj, F::onSetInterstitialListener_onStartPlayVideo);
}

// The rewarded-video handlers do not log, and apart from ZRVideoAdPlayClosed they drop the text;
// the unnamed parameter only keeps the signature shared by the table.
void ZRiOSAdManager::ZRVideoAdLoaded(const std::string&) {
    F::onSetRewardListener_onRewardedVideoAdLoaded.raise();
}
void ZRiOSAdManager::ZRVideoAdLoadFail(const std::string&) {
    F::onSetRewardListener_onRewardedVideoAdFailedToLoad.raise();
}
void ZRiOSAdManager::ZRVideoAdPlayStart(const std::string&) {
    F::onSetRewardListener_onRewardedVideoStarted.raise();
}
void ZRiOSAdManager::ZRVideoAdPlayEnd(const std::string&) {
    F::onSetRewardListener_onRewardedVideoAdEnd.raise();
}
void ZRiOSAdManager::ZRVideoAdPlayFail(const std::string&) {
    F::onSetRewardListener_onRewardedVideoAdPlayFail.raise();
}
// The text is handed on unparsed, so the listener has to interpret it.
void ZRiOSAdManager::ZRVideoAdPlayClosed(const std::string& isRewardStr) {
    F::onSetRewardListener_onRewardedVideoAdClosed.raise(isRewardStr);
}
void ZRiOSAdManager::ZRVideoAdPlayClicked(const std::string&) {
    F::onSetRewardListener_onRewardedVideoClickAd.raise();
}
// The reward has its own action, apart from the end and the close of the video, so granting on
// either of those instead would be a different rule.
void ZRiOSAdManager::ZRVideoAdDidRewardedSuccess(const std::string&) {
    F::onSetRewardListener_onRewarded.raise();
}

void ZRiOSAdManager::ZRBannerAdLoad(const std::string&) {
    F::onSetBannerListener_onAdLoaded.raise();
}
void ZRiOSAdManager::ZRBannerAdLoadFail(const std::string&) {
    F::onSetBannerListener_onAdFailedToLoad.raise();
}
void ZRiOSAdManager::ZRBannerAdDidShow(const std::string&) {
    F::onSetBannerListener_onShowSuccess.raise();
}
void ZRiOSAdManager::ZRBannerAdDidClick(const std::string&) {
    F::onSetBannerListener_onClick.raise();
}
// Pressing the close button is what raises the banner's onAdClosed; no other handler here raises
// it.
void ZRiOSAdManager::ZRBannerAdDidClickCloseButton(const std::string&) {
    F::onSetBannerListener_onAdClosed.raise();
}

void ZRiOSAdManager::ZRNativeAdLoadFail(const std::string&) {
    F::onSetNativeListener_onAdFailedToLoad.raise();
}
void ZRiOSAdManager::ZRNativeAdLoaded(const std::string&) {
    F::onSetNativeListener_onAdLoaded.raise();
}
void ZRiOSAdManager::ZRNativeAdDidShow(const std::string&) {
    F::onSetNativeListener_onShowSuccess.raise();
}
void ZRiOSAdManager::ZRNativeAdDidClick(const std::string&) {
    F::onSetNativeListener_onClick.raise();
}
// Native banners have actions separate from both banners and natives, and only for the two load
// results.
void ZRiOSAdManager::ZRNativeBannerAdLoad(const std::string&) {
    F::onSetNativeBannerListener_onAdLoaded.raise();
}
void ZRiOSAdManager::ZRNativeBannerAdLoadFail(const std::string&) {
    F::onSetNativeBannerListener_onAdLoadFail.raise();
}
// Passes the raw text to the ZRUniversalFunc listener, without the "0" comparison that
// onUserSource makes and without touching m_userSourceCallback.
void ZRiOSAdManager::ZRGetUserSource(const std::string& obj) {
    F::onSetUserSourceListener_onSuccess.raise(obj);
}
