#pragma once
// Loads, shows, hides and reloads the SDK stack's four kinds of advertisement (banner, interstitial,
// rewarded video, native) through its provider, and around each request reports the funnel events,
// switches the game's focus and the automatic-interstitial timer, and counts shows for the new-user
// events. Each kind that keeps failing to load is retried three times, then left until the next request.
// Without a network nothing is loaded. Bought ad removal stops interstitials, natives and banners, never
// rewarded videos.

#include <functional>
#include <string>
#include <string_view>

#include "platform/routine/Routine.h"
#include "publisher/IZorvaAdInterface.h"
#include "publisher/ZRVSDKCallback.h"
#include "publisher/ZorvaSingletonBehaviour.h"
#include "publisher/ZorvaVideoPlace.h"

namespace Zorva {

class ZorvaAdManager : public GameLogic::ZorvaSingletonBehaviour<ZorvaAdManager> {
public:
    static constexpr std::string_view FullTypeName = "Zorva.ZorvaAdManager";
    static constexpr int RETRY_TIMES_COUNT = 3;

    // A false value keeps banners off the screen.
    static inline bool isCurrCanShowBanner = true;

    // Once per run: reads the stored state, starts the provider and loads each configured kind, 2 s of
    // game time apart.
    void Init();
    void RefreshVIPStatus();

    void ShowBanner(ZorvaBannerAlign _pos);
    void HideBanner(bool _clean);
    void ForceReloadBanner();
    bool IsReadyBanner();

    // A provider that is not ready answers FAIL at once and starts a load; SHOW is not passed on.
    void ShowInterstitial(std::function<void(ZorvaIntersitialStatus)> callback,
                          const std::string& _extraParam = "");
    bool IsReadyIntersitial();
    // True when the video was handed to the provider; not ready answers FAIL at once.
    bool ShowVideo(std::function<void(ZorvaVideoStatus)> _callback, const ZorvaVideoPlace& _videoPlace);
    // Not ready starts a load, unless one is already under way.
    bool IsReadyVideo();

    bool IsReadyNative();
    bool ShowNative(float x, float y, float width, float height);
    // Only the first size given is kept (and stored).
    void SetNativeBoundsFist(float width, float height);
    void HideNative(bool _clean);

    void LoadBanner();
    void LoadInterstitial();
    void LoadVideo();
    void LoadNative();
    void ReLoadBanner();
    void ReloadVideo();
    void ReloadInterstitial();
    void ReloadNative();

    void SetGameFocusAction(BoolCallback pGameFocusAction);
    // The game's focus listener when there is one, else the engine's audio output.
    void FocusOnGame(bool pFocus);

    // Counts a show on the first login day; true once the shows reach the new-user count.
    bool IncreateVideoAndIntersitialShowCount(bool _video);
    void CheckIn24UploadToConversionValue();

    int m_bannerRetryTimes = RETRY_TIMES_COUNT;
    int m_intersRetryTimes = RETRY_TIMES_COUNT;
    int m_videoRetryTimes = RETRY_TIMES_COUNT;
    int m_nativeRetryTimes = RETRY_TIMES_COUNT;
    bool m_noAds = false;
    bool m_initialized = false;
    float NativeWidth = 0.0f;
    float NativeHeight = 0.0f;
    IZorvaAdInterface* zorvaAds = nullptr;
    BoolCallback mFocusGameAction;

private:
    platform::Routine LoadAds();
    void OnBannerLoaded(bool loaded);
    void OnInterstitialLoaded(bool loaded);
    void OnVideoLoaded(bool loaded);
    void OnNativeLoaded(bool loaded);
    void OnInterstitialStatus(ZorvaIntersitialStatus status,
                              const std::function<void(ZorvaIntersitialStatus)>& callback,
                              const std::string& extraParam);
    void OnVideoStatus(ZorvaVideoStatus status, const std::function<void(ZorvaVideoStatus)>& callback,
                       const std::string& place);

    bool m_videoLoading = false;  // a video load is under way
};

}  // namespace Zorva
