/*
 * Registers the behaviour type and empties the static actions in one go. Because the actions are
 * static, their handlers do not go away with a scene or an object; without this clearing,
 * subscribers of an earlier run would still be called in the next one.
 */
#include "publisher/ZRUniversalFunc.h"

#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(ZRUniversalFunc, "ZRUniversalFunc") {}

void ZRUniversalFunc::ClearAll() {
    // The list holds addresses because the loop must clear the shared actions themselves, not
    // copies. It is kept by hand: an action added to the class has to be added here too, or its
    // handlers survive the clearing.
    for (Action* action : {
             &onSetBannerListener_onAdLoaded,
             &onSetBannerListener_onAdFailedToLoad,
             &onSetBannerListener_onShowSuccess,
             &onSetBannerListener_onClick,
             &onSetBannerListener_onAdClosed,
             &onSetInterstitialListener_onAdLoaded,
             &onSetInterstitialListener_onAdFailedToLoad,
             &onSetInterstitialListener_onShowSuccess,
             &onSetInterstitialListener_onShowFailed,
             &onSetInterstitialListener_onAdClosed,
             &onSetInterstitialListener_onClick,
             &onSetIntersititalAdsEndPlaying,
             &onSetInterstitialListener_onFailedToPlay,
             &onSetInterstitialListener_onStartPlayVideo,
             &onSetInterstitialListener_onEndPlaying,
             &onSetNativeListener_onAdLoaded,
             &onSetNativeListener_onAdFailedToLoad,
             &onSetNativeListener_onClick,
             &onSetNativeListener_onShowSuccess,
             &onSetRewardListener_onRewardedVideoAdLoaded,
             &onSetRewardListener_onRewardedVideoAdFailedToLoad,
             &onSetRewardListener_onRewardedVideoStarted,
             &onSetRewardListener_onRewardedVideoClickAd,
             &onSetRewardListener_onRewardedVideoAdEnd,
             &onSetRewardListener_onRewardedVideoAdPlayFail,
             &onSetRewardListener_onRewarded,
             &onSetSplashListener_onAdLoaded,
             &onSetSplashListener_onAdLoadFail,
             &onSetSplashListener_onAdDidShow,
             &onSetSplashListener_onAdDidClick,
             &onSetSplashListener_onAdDidClose,
             &onSetNativeBannerListener_onAdLoaded,
             &onSetNativeBannerListener_onAdLoadFail,
         }) {
        action->clear();
    }
    // These two carry a text, which makes them a different type from Action, so they cannot stand
    // in the list above.
    onSetRewardListener_onRewardedVideoAdClosed.clear();
    onSetUserSourceListener_onSuccess.clear();
}
