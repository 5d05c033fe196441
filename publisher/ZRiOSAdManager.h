#pragma once
// The iOS relay to a native advertisement SDK, on an "AdObject" of its own. Outbound requests do nothing
// on this platform and readiness queries are false; inbound, each native message (a text, addressed to
// the object by the handler's name) runs its ZRUniversalFunc action when that has handlers.

#include <string>
#include <string_view>

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "publisher/ZRVSDKCallback.h"

class ZRiOSAdManager : public platform::Behaviour {
public:
    static constexpr std::string_view kObjectName = "AdObject";

    // The native side's play-time check for minors has passed.
    platform::Multicast<> onAntiSuccessHander;
    // Never set in this system.
    Zorva::UserSourceHandler m_userSourceCallback;

    // Makes the relay on its own "AdObject", surviving scene loads, when there is none alive.
    static ZRiOSAdManager* Instance();

    static void antiSuccessHandle();
    void AntiSuccessCallback();
    // "0" is organic; the install source is always the empty text. Always logged.
    void onUserSource(const std::string& obj);

    // Requests, without effect on this platform.
    void GetUserSource(Zorva::UserSourceHandler) {}
    void NewUserPassLevel() {}
    void ShowAntiView() {}
    void SetLogEnable(bool) {}
    void InitSDK(const std::string&, const std::string&) {}
    void LoadNativeBannerWithUnitId(const std::string&) {}
    bool IsReadyNativeBannerWithUnitId(const std::string&) { return false; }
    void SetNativeBannerAlign(const std::string&) {}
    void ShowNativeBannerWithUnitId(const std::string&) {}
    void HideNativeBanner() {}
    void RemoveNativeBanner() {}
    void LoadBannerWithUnitId(const std::string&) {}
    bool IsReadyBannerWithUnitId(const std::string&) { return false; }
    void SetBannerAlign(const std::string&) {}
    void ShowBannerWithUnitId(const std::string&) {}
    void HideBanner() {}
    void RemoveBanner() {}
    void Loadinterstitial(const std::string&) {}
    bool IsReadyinterstitial(const std::string&) { return false; }
    void Showinterstitial(const std::string&) {}
    void LoadNative(const std::string&, float, float) {}
    bool IsReadNative(const std::string&) { return false; }
    void ShowNative(float, float, float, float, const std::string&) {}
    void RemoveNative() {}
    void LoadVideo(const std::string&) {}
    bool IsReadyVideo(const std::string&) { return false; }
    void ShowVideo(const std::string&) {}
    void UpdateConversionValue(const std::string&) {}

    // Native messages.
    void ZRInterstitialAdLoad(const std::string& obj);
    void ZRInterstitialAdLoadFail(const std::string& obj);
    void ZRInterstitialAdShow(const std::string& obj);
    void ZRInterstitialAdsShowFail(const std::string& obj);
    void ZRInterstitialAdClose(const std::string& obj);
    void ZRInterstitialAdClick(const std::string& obj);
    void ZRInterstitialAdsEndPlaying(const std::string& obj);
    void ZRInterstitialAdFailedToPlay(const std::string& obj);
    void ZRInterstitialAdsStartPlayVideo(const std::string& obj);
    void ZRVideoAdLoaded(const std::string& obj);
    void ZRVideoAdLoadFail(const std::string& obj);
    void ZRVideoAdPlayStart(const std::string& obj);
    void ZRVideoAdPlayEnd(const std::string& obj);
    void ZRVideoAdPlayFail(const std::string& obj);
    void ZRVideoAdPlayClosed(const std::string& isRewardStr);
    void ZRVideoAdPlayClicked(const std::string& obj);
    void ZRVideoAdDidRewardedSuccess(const std::string& obj);
    void ZRBannerAdLoad(const std::string& obj);
    void ZRBannerAdLoadFail(const std::string& obj);
    void ZRBannerAdDidShow(const std::string& obj);
    void ZRBannerAdDidClick(const std::string& obj);
    void ZRBannerAdDidClickCloseButton(const std::string& obj);
    void ZRNativeAdLoadFail(const std::string& obj);
    void ZRNativeAdLoaded(const std::string& obj);
    void ZRNativeAdDidShow(const std::string& obj);
    void ZRNativeAdDidClick(const std::string& obj);
    void ZRNativeBannerAdLoad(const std::string& obj);
    void ZRNativeBannerAdLoadFail(const std::string& obj);
    void ZRGetUserSource(const std::string& obj);

private:
    static inline platform::Ref<ZRiOSAdManager> s_instance;
};
