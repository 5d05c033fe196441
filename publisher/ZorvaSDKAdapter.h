#pragma once
// The advertisement provider of the SDK stack. It relays the native advertisement SDK's events (through
// ZRUniversalFunc) to the callbacks of the pending requests. On this platform no native SDK answers its
// requests: interstitials, videos and natives are never ready, and a banner is ready only after a native
// banner load event.
//
// One adapter per run, made on first use. A show callback is dropped once its show has ended (closed or
// failed), so a repeated native message cannot grant a reward twice.

#include <string>
#include <vector>

#include "platform/event/Subscription.h"
#include "publisher/IZorvaAdInterface.h"
#include "publisher/ZorvaBannerAlign.h"

namespace Zorva {

class ZorvaSDKAdapter : public IZorvaAdInterface {
public:
    using ZorvaBannerAlign = Zorva::ZorvaBannerAlign;

    // Null only when no engine runs.
    static ZorvaSDKAdapter* Instance();

    // Subscribes to the native events and makes sure the Android relay exists.
    void Init() override;
    void LoadBanner(LoadCallback _callback) override;
    void LoadInterstitial(LoadCallback _callback) override;
    void LoadVideo(LoadCallback _callback) override;
    void LoadNative(LoadCallback _callback) override;
    void ShowVideo(VideoCallback _callback) override;
    void ShowIntersitial(IntersitialCallback _callback) override;
    void ShowBanner(ZorvaBannerAlign _pos) override;
    void ShowNative(float x, float y, float width, float height) override;
    void RemoveBanner(bool _clean) override;
    void RemoveNative(bool _isClean) override;
    // False: no native SDK on this platform.
    bool IsReadyVideo() override;
    bool IsReadyIntersitial() override;
    bool IsReadyNative() override;
    // After a banner or native banner load event.
    bool IsReadyBanner() override;

    // ---- native events ----
    void initSuccess();
    void initFail();
    void onInterstitialAdShow();
    void onInterstitialAdClose();
    void onInterstitialAdFailedToShow();
    void onInterstitialAdLoad();
    void onInterstitialAdLoadFail();
    void onRewardedVideoAdLoaded();
    void onRewardedVideoAdLoadFail();
    void onRewardedVideoAdPlayStart();
    void onRewardedVideoAdPlayFail();
    // CLOSE, then SUCCESS when _isReward is exactly "True", else CANCEL.
    void onRewardedVideoAdPlayClosed(const std::string& _isReward);
    void onBannerAdLoad();
    void onBannerAdLoadFail();
    void onNativeBannerAdLoaded();
    void onNativeBannerAdLoadFail();
    void onNativeAdLoaded();
    void onNativeAdLoadFail();
    // Events a native SDK may send that change nothing here.
    void onInterstitialAdClick() {}
    void onInterstitialAdEndPlayingVideo() {}
    void onInterstitialAdFailedToPlayVideo() {}
    void onInterstitialAdStartPlayingVideo() {}
    void onRewardedVideoAdPlayEnd() {}
    void onRewardedVideoAdPlayClicked() {}
    void onAdAutoRefresh() {}
    void onAdAutoRefreshFail() {}
    void onAdClick() {}
    void onAdClose() {}
    void onAdImpress() {}
    void onNativeBannerAdImpressed() {}
    void onNativeBannerAdClicked() {}
    void onNativeBannerAdAutoRefresh() {}
    void onNativeBannerAdAutoRefreshFailure() {}
    void onNativeBannerAdCloseButtonClicked() {}

    bool m_bannerHasShowed = false;  // never set on this platform
    bool m_bannerLoaded = false;
    LoadCallback m_bannerLoadCallback;
    LoadCallback m_intersitialLoadCallback;
    LoadCallback m_videoLoadCallback;
    LoadCallback m_nativeLoadCallback;
    VideoCallback m_videoShowCallback;
    IntersitialCallback m_intersitialShowCallback;

private:
    void ZorvaCallbackInit();
    void ReportIntersitialEnd(ZorvaIntersitialStatus status);

    // The adapter's handlers on ZRUniversalFunc's events go with it.
    std::vector<platform::Subscription> m_subscriptions;
};

}  // namespace Zorva
