#pragma once
// The actions the native advertisement relays run when the native SDK sends them a message; the
// engine-side advertisement adapter subscribes to them. Each action keeps its handlers in the order they
// were added, and a message without a handler does nothing.

#include <string>

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"

class ZRUniversalFunc : public platform::Behaviour {
public:
    using Action = platform::Multicast<>;
    using TextAction = platform::Multicast<std::string>;

    static inline Action onSetBannerListener_onAdLoaded;
    static inline Action onSetBannerListener_onAdFailedToLoad;
    static inline Action onSetBannerListener_onShowSuccess;
    static inline Action onSetBannerListener_onClick;
    static inline Action onSetBannerListener_onAdClosed;

    static inline Action onSetInterstitialListener_onAdLoaded;
    static inline Action onSetInterstitialListener_onAdFailedToLoad;
    static inline Action onSetInterstitialListener_onShowSuccess;
    static inline Action onSetInterstitialListener_onShowFailed;
    static inline Action onSetInterstitialListener_onAdClosed;
    static inline Action onSetInterstitialListener_onClick;
    static inline Action onSetIntersititalAdsEndPlaying;
    static inline Action onSetInterstitialListener_onFailedToPlay;
    static inline Action onSetInterstitialListener_onStartPlayVideo;
    static inline Action onSetInterstitialListener_onEndPlaying;

    static inline Action onSetNativeListener_onAdLoaded;
    static inline Action onSetNativeListener_onAdFailedToLoad;
    static inline Action onSetNativeListener_onClick;
    static inline Action onSetNativeListener_onShowSuccess;

    static inline Action onSetRewardListener_onRewardedVideoAdLoaded;
    static inline Action onSetRewardListener_onRewardedVideoAdFailedToLoad;
    static inline Action onSetRewardListener_onRewardedVideoStarted;
    // "True" when the reward was granted.
    static inline TextAction onSetRewardListener_onRewardedVideoAdClosed;
    static inline Action onSetRewardListener_onRewardedVideoClickAd;
    static inline Action onSetRewardListener_onRewardedVideoAdEnd;
    static inline Action onSetRewardListener_onRewardedVideoAdPlayFail;
    static inline Action onSetRewardListener_onRewarded;

    static inline Action onSetSplashListener_onAdLoaded;
    static inline Action onSetSplashListener_onAdLoadFail;
    static inline Action onSetSplashListener_onAdDidShow;
    static inline Action onSetSplashListener_onAdDidClick;
    static inline Action onSetSplashListener_onAdDidClose;

    static inline Action onSetNativeBannerListener_onAdLoaded;
    static inline Action onSetNativeBannerListener_onAdLoadFail;

    // The install source's text.
    static inline TextAction onSetUserSourceListener_onSuccess;

    // Drops every handler of every action, as at the start of a run.
    static void ClearAll();
};
