/*
 * Drives advertisements through one provider interface, with a cycle per kind: a load reports to
 * an On...Loaded method, a failure goes to the matching reload method, and that calls the load
 * again while its retry counter lasts. Init must run first, because zorvaAds is null until then
 * and loads and shows give up without it. Show requests wrap the caller's callback in a lambda, so
 * each provider status first updates focus, the automatic-interstitial timer, events and show
 * counts. The provider's callbacks capture this, so the manager has to outlive pending requests.
 */
#include "publisher/ZorvaAdManager.h"

#include <cmath>
#include <utility>

#include "platform/audio/AudioSource.h"
#include "platform/engine/Application.h"
#include "platform/routine/Wait.h"
#include "platform/text/Text.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/StaticStringsPrefs.h"
#include "publisher/ZRVDebugger.h"
#include "publisher/ZRVSDKManager.h"
#include "publisher/ZRiOSAdManager.h"
#include "publisher/ZorvaAnalyticsManager.h"
#include "publisher/ZorvaSDKAdapter.h"
#include "publisher/ZorvaSDKManager.h"
#include "publisher/ZorvaUtils.h"
#include "publisher/ZorvaUtilsInner.h"

namespace Zorva {

using platform::text::format;

namespace {

// Gap after each configured kind in LoadAds, which keeps the first loads from starting together.
constexpr float kLoadSpacingSeconds = 2.0f;

bool Configured(const std::string& identifier) {
    return !identifier.empty();
}

// Either identifier is enough, so a setup with only a native banner still goes through the banner
// path.
bool BannerConfigured() {
    return Configured(StaticStringsKey::ZORVA_SDK_BANNERID) ||
           Configured(StaticStringsKey::ZORVA_SDK_NATIVEBANNERID);
}

bool Online() {
    return platform::Application::internetReachable();
}

// The preference calls take a std::string, and a string_view does not convert to one implicitly.
std::string Key(std::string_view key) {
    return std::string(key);
}

// Without an SDK manager the event is dropped, so reporting never blocks an advertisement.
void Event(const std::string& name) {
    if (ZorvaSDKManager* sdk = ZorvaSDKManager::Instance()) sdk->LogEventByStats(name);
}

void Event(const std::string& name, const std::string& place) {
    if (ZorvaSDKManager* sdk = ZorvaSDKManager::Instance()) sdk->LogEventByStats(name, "AD", place);
}

void PauseAutoInterstitials(bool pause) {
    if (AutoIntersititialManager* autoIv = AutoIntersititialManager::Instance()) autoIv->PauseTimer(pause);
}

// Sizes are stored as text. A missing entry reads as "0" and unparsable text also becomes 0, which
// SetNativeBoundsFist takes to mean that no size has been set.
float StoredSize(std::string_view key) {
    return platform::text::parseFloatInvariant(ZorvaUtils::GetPrefsStringByKey(Key(key), "0")).value_or(0.0f);
}

}  // namespace

void ZorvaAdManager::Init() {
    if (m_initialized) return;
    // Set before the work below, so a second call returns at once and cannot start a second
    // LoadAds routine.
    m_initialized = true;
    // Any non-zero stored value counts as bought removal. It is read before the provider starts,
    // so shows requested from then on already respect it.
    m_noAds = ZorvaUtils::GetPrefsIntByKey(Key(StaticStringsPrefs::HasRemoveAds), 0) != 0;
    NativeWidth = StoredSize(StaticStringsPrefs::NativeWidthSaved);
    NativeHeight = StoredSize(StaticStringsPrefs::NativeHeightSaved);
    zorvaAds = ZorvaSDKAdapter::Instance();
    if (zorvaAds) zorvaAds->Init();
    ZRVDebugger::LogDebug("[ZorvaAdManager] before loadads.");
    // Comes after the provider's Init, since the routine's loads go straight to the provider.
    startRoutine(LoadAds());
}

// The wait sits inside each branch, so kinds without an identifier cost no time. With all four
// configured the loads start at about 0, 2, 4 and 6 s; with only video and native, at 0 and 2 s.
// The routine does not wait for results: a failed load retries on its own while the next kind
// starts.
platform::Routine ZorvaAdManager::LoadAds() {
    ZRVDebugger::LogDebug("[ZorvaAdManager] load ads routine started");
    if (BannerConfigured()) {
        ZRVDebugger::LogDebug("[ZorvaAdManager] 初始化banner");
        LoadBanner();
        co_await platform::wait::seconds(kLoadSpacingSeconds);
    }
    if (Configured(StaticStringsKey::ZORVA_SDK_REWARDID)) {
        ZRVDebugger::LogDebug("[ZorvaAdManager] 初始化激励视频");
        LoadVideo();
        co_await platform::wait::seconds(kLoadSpacingSeconds);
    }
    if (Configured(StaticStringsKey::ZORVA_SDK_INTERID)) {
        ZRVDebugger::LogDebug("[ZorvaAdManager] 初始化插屏");
        LoadInterstitial();
        co_await platform::wait::seconds(kLoadSpacingSeconds);
    }
    if (Configured(StaticStringsKey::ZORVA_SDK_NATIVEID)) {
        ZRVDebugger::LogDebug("[ZorvaAdManager] 初始化native");
        LoadNative();
    }
}

// Reads the stored flag again, so the purchase has to be saved before this is called.
// Interstitials and natives need no action here, because their show methods test m_noAds on each
// request.
void ZorvaAdManager::RefreshVIPStatus() {
    m_noAds = ZorvaUtils::GetPrefsIntByKey(Key(StaticStringsPrefs::HasRemoveAds), 0) != 0;
    if (m_noAds) HideBanner(true);
    ZRVDebugger::LogDebug("[ZorvaAdManager] 购买去广告成功，告诉SDK不再显示开屏！！");
}

// ---- banner ----

void ZorvaAdManager::ShowBanner(ZorvaBannerAlign _pos) {
    if (!BannerConfigured() || !zorvaAds) return;
    ZRVDebugger::LogDebug("in ZorvaAdManager, ShowBanner.");
    // Bought removal is tested first and also takes down a banner that is already up, whereas a
    // false isCurrCanShowBanner merely skips the request.
    if (m_noAds) {
        ZRVDebugger::LogDebug("Zorva: VIP don't show banner");
        zorvaAds->RemoveBanner(true);
    } else if (!isCurrCanShowBanner) {
        ZRVDebugger::LogDebug("Zorva: this view cannot show banner");
    } else {
        ZRVDebugger::LogDebug("Zorva: Show banner real ");
        zorvaAds->ShowBanner(_pos);
    }
}

void ZorvaAdManager::HideBanner(bool _clean) {
    ZRVDebugger::LogDebug(format("in ZorvaAdManager, HideBanner, _clean:{0}", _clean));
    if (!BannerConfigured() || !zorvaAds) return;
    zorvaAds->RemoveBanner(_clean);
    // Either value of _clean is followed by a new load, so that a banner can be ready for the next
    // ShowBanner.
    ForceReloadBanner();
}

void ZorvaAdManager::ForceReloadBanner() {
    ZRVDebugger::LogDebug("Zorva: ForceReloadBanner");
    if (BannerConfigured()) LoadBanner();
}

bool ZorvaAdManager::IsReadyBanner() {
    return zorvaAds && zorvaAds->IsReadyBanner();
}

// ---- interstitial ----

void ZorvaAdManager::ShowInterstitial(std::function<void(ZorvaIntersitialStatus)> callback,
                                      const std::string& _extraParam) {
    if (m_noAds) {
        ZRVDebugger::LogDebug("[ZorvaAdManager] VIP don't show interstitial");
        // The callback is answered even when nothing is shown, so a caller waiting to continue the
        // game is not left hanging.
        if (callback) callback(ZorvaIntersitialStatus::FAIL);
        return;
    }
    ZRVDebugger::LogDebug("[ZorvaAdManager] Show Interstitial ");
    if (zorvaAds && zorvaAds->IsReadyIntersitial()) {
        Event("IsReady_Iv_Success");
        // The callback is moved into the lambda, which is fine because this branch returns; the
        // code below still uses the original. The lambda also keeps its own copy of _extraParam
        // for the later events.
        zorvaAds->ShowIntersitial(
            [this, callback = std::move(callback), _extraParam](ZorvaIntersitialStatus status) {
                OnInterstitialStatus(status, callback, _extraParam);
            });
        return;
    }
    if (callback) callback(ZorvaIntersitialStatus::FAIL);
    Event("IsReady_Iv_Failure");
    // Fetches an interstitial for a later request; this one has already been answered with FAIL
    // and is not shown when the load completes.
    LoadInterstitial();
}

void ZorvaAdManager::OnInterstitialStatus(ZorvaIntersitialStatus status,
                                          const std::function<void(ZorvaIntersitialStatus)>& callback,
                                          const std::string& extraParam) {
    // SHOW returns early, so the caller's callback does not see it and hears only how the show
    // ended. Focus and the automatic timer stay off until another status arrives.
    if (status == ZorvaIntersitialStatus::SHOW) {
        FocusOnGame(false);
        PauseAutoInterstitials(true);
        ZRVDebugger::LogDebug("[ZorvaAdManager] interstitial on screen");
        Event("Iv_Show", extraParam);
        Event("IvRv_Ad_Show");
        CheckIn24UploadToConversionValue();
        IncreateVideoAndIntersitialShowCount(false);
        return;
    }
    FocusOnGame(true);
    // Focus is given back before the callback runs, so the game is already active when the caller
    // continues. The replacement load and the timer's restart follow, whatever the status was.
    if (callback) callback(status);
    LoadInterstitial();
    if (status == ZorvaIntersitialStatus::FAIL) Event("Iv_Ad_Show_Failed", extraParam);
    PauseAutoInterstitials(false);
}

bool ZorvaAdManager::IsReadyIntersitial() {
    const bool ready = zorvaAds && zorvaAds->IsReadyIntersitial();
    ZRVDebugger::LogDebug(format("[ZorvaAdManager] isReadyInter : {0}", ready));
    return ready;
}

// ---- rewarded video ----

bool ZorvaAdManager::ShowVideo(std::function<void(ZorvaVideoStatus)> _callback,
                               const ZorvaVideoPlace& _videoPlace) {
    // A reference into the caller's object, but the lambda below captures it by copy, so
    // _videoPlace may be gone by the time the provider reports.
    const std::string& place = _videoPlace.ClickPlace;
    Event("Rv_Button_Click", place);
    if (zorvaAds && zorvaAds->IsReadyVideo()) {
        Event("IsReady_Rv_Success", place);
        zorvaAds->ShowVideo([this, callback = std::move(_callback), place](ZorvaVideoStatus status) {
            OnVideoStatus(status, callback, place);
        });
        // True means only that the provider accepted the request. The outcome comes through the
        // callback, which can still receive FAIL.
        return true;
    }
    if (_callback) _callback(ZorvaVideoStatus::FAIL);
    ZRVDebugger::LogDebug("Zorva: Don't show Video for hasAdReady is NO");
    Event("IsReady_Rv_Failure", place);
    LoadVideo();
    return false;
}

void ZorvaAdManager::OnVideoStatus(ZorvaVideoStatus status,
                                   const std::function<void(ZorvaVideoStatus)>& callback,
                                   const std::string& place) {
    // The timer is paused for every status and each case except SHOW releases it again, so a new
    // case must decide whether to unpause.
    PauseAutoInterstitials(true);
    switch (status) {
        case ZorvaVideoStatus::FAIL:
            PauseAutoInterstitials(false);
            Event("Rv_Ad_Show_Failed", place);
            break;
        case ZorvaVideoStatus::SHOW:
            // The automatic interstitials stay paused until the video closes.
            FocusOnGame(false);
            ZRVDebugger::LogDebug("[ZorvaAdManager] video on screen");
            Event("Rv_Show", place);
            Event("IvRv_Ad_Show");
            CheckIn24UploadToConversionValue();
            IncreateVideoAndIntersitialShowCount(true);
            break;
        case ZorvaVideoStatus::CLOSE:
            // CLOSE is the only status that gives focus back after SHOW, and the one that loads
            // the next video. SUCCESS and CANCEL leave both to it.
            FocusOnGame(true);
            LoadVideo();
            PauseAutoInterstitials(false);
            break;
        case ZorvaVideoStatus::SUCCESS:
        case ZorvaVideoStatus::CANCEL:
            PauseAutoInterstitials(false);
            break;
    }
    // Unlike interstitials, videos pass every status to the caller, including SHOW, so one video
    // can call back several times. A caller that grants a reward has to look for SUCCESS.
    if (callback) callback(status);
}

// A query with a side effect: a false answer may start a load, so a button that polls it also
// keeps a video coming.
bool ZorvaAdManager::IsReadyVideo() {
    if (zorvaAds && zorvaAds->IsReadyVideo()) {
        ZRVDebugger::LogDebug("[ZorvaAdManager] IsReadyVideo = true. ");
        return true;
    }
    // A poll while a load is under way asks for nothing more.
    if (!m_videoLoading) LoadVideo();
    ZRVDebugger::LogDebug("[ZorvaAdManager] IsReadyVideo = false. ");
    return false;
}

// ---- native ----

bool ZorvaAdManager::IsReadyNative() {
    return zorvaAds && zorvaAds->IsReadyNative();
}

bool ZorvaAdManager::ShowNative(float x, float y, float width, float height) {
    ZRVDebugger::LogDebug("ShowNative()");
    ZRVDebugger::LogDebug("[ZorvaAdManager] ShowNative with frame, before isReadyNative");
    if (!zorvaAds) return false;
    // The removal test comes before the readiness test, so a player who bought removal triggers no
    // load here.
    if (m_noAds) {
        ZRVDebugger::LogDebug("Zorva: VIP don't ShowNative");
        zorvaAds->RemoveNative(true);
        return false;
    }
    if (!IsReadyNative()) {
        // The request is not remembered: the caller has to ask again once the load has finished.
        LoadNative();
        return false;
    }
    ZRVDebugger::LogDebug(
        format("Zorva: ShowNative, x : {0} , y : {1} , width : {2} , height : {3}", x, y, width, height));
    zorvaAds->ShowNative(x, y, width, height);
    return true;
}

void ZorvaAdManager::SetNativeBoundsFist(float width, float height) {
    // Both sizes must still be zero for a new one to be accepted. If 320 by 100 was stored in an
    // earlier run, Init has read it back and this call changes nothing.
    if (!ZorvaUtils::FloatEqual(NativeWidth, 0.0f) || !ZorvaUtils::FloatEqual(NativeHeight, 0.0f)) return;
    ZRVDebugger::LogDebug(
        format("inner ---- SetNativeBoundsFist, width : {0} , height : {1}", width, height));
    NativeWidth = width;
    NativeHeight = height;
    ZorvaUtils::SavePrefsStringByKeyValue(Key(StaticStringsPrefs::NativeWidthSaved),
                                          platform::text::floatText(width));
    ZorvaUtils::SavePrefsStringByKeyValue(Key(StaticStringsPrefs::NativeHeightSaved),
                                          platform::text::floatText(height));
    // The load follows the assignment, so the size is in place before the provider is asked for a
    // native.
    LoadNative();
}

void ZorvaAdManager::HideNative(bool _clean) {
    if (!zorvaAds) return;
    zorvaAds->RemoveNative(_clean);
    // A plain hide prepares the next native; a clean one leaves none loading. HideBanner differs,
    // reloading in both cases.
    if (!_clean) LoadNative();
}

// ---- loads ----

void ZorvaAdManager::LoadBanner() {
    ZRVDebugger::LogDebug("Zorva: LoadBanner");
    if (!BannerConfigured() || !zorvaAds) return;
    if (!Online()) {
        ZRVDebugger::LogDebug("Zorva: no network, the banner is not loaded");
        // Going offline ends the attempt without a result: OnBannerLoaded is not called and no
        // retry is scheduled, so a later request has to start the load.
        return;
    }
    ZRVDebugger::LogDebug("start to load banner");
    zorvaAds->LoadBanner([this](bool loaded) { OnBannerLoaded(loaded); });
}

void ZorvaAdManager::LoadInterstitial() {
    if (!zorvaAds) return;
    if (!Online()) {
        ZRVDebugger::LogDebug("Zorva: no network, the interstitial is not loaded");
        return;
    }
    zorvaAds->LoadInterstitial([this](bool loaded) { OnInterstitialLoaded(loaded); });
}

void ZorvaAdManager::LoadVideo() {
    if (!zorvaAds) return;
    if (!Online()) {
        ZRVDebugger::LogDebug("Zorva: no network, the video is not loaded");
        return;
    }
    // Set before the provider is called, because an answer given during the call would clear the
    // flag first and a later assignment would leave it stuck at true. The offline return above
    // does not touch it.
    m_videoLoading = true;
    zorvaAds->LoadVideo([this](bool loaded) { OnVideoLoaded(loaded); });
}

void ZorvaAdManager::LoadNative() {
    if (!Online()) {
        ZRVDebugger::LogDebug("Zorva: no network, the native is not loaded");
        return;
    }
    if (zorvaAds) zorvaAds->LoadNative([this](bool loaded) { OnNativeLoaded(loaded); });
}

void ZorvaAdManager::OnBannerLoaded(bool loaded) {
    if (loaded) {
        ZRVDebugger::LogDebug("in ZorvaAdManager, loadBanner. success");
        // Success restores the full allowance, so earlier failures do not shorten the retries of a
        // later load.
        m_bannerRetryTimes = RETRY_TIMES_COUNT;
    } else {
        ZRVDebugger::LogDebug("load banner fail");
        ReLoadBanner();
    }
}

void ZorvaAdManager::OnInterstitialLoaded(bool loaded) {
    if (loaded) {
        ZRVDebugger::LogDebug("加载插屏广告成功");
        m_intersRetryTimes = RETRY_TIMES_COUNT;
    } else {
        ZRVDebugger::LogDebug(format("加载插屏广告失败，重新加载：{0}", m_intersRetryTimes));
        ReloadInterstitial();
    }
}

void ZorvaAdManager::OnVideoLoaded(bool loaded) {
    // Cleared before the reload, since ReloadVideo may start a new load that sets the flag again;
    // clearing it afterwards would hide that load from IsReadyVideo.
    m_videoLoading = false;
    if (loaded) {
        m_videoRetryTimes = RETRY_TIMES_COUNT;
    } else {
        ReloadVideo();
    }
}

void ZorvaAdManager::OnNativeLoaded(bool loaded) {
    if (loaded) {
        ZRVDebugger::LogDebug("native 加载成功");
        m_nativeRetryTimes = RETRY_TIMES_COUNT;
    } else {
        ZRVDebugger::LogDebug("native 加载失败");
        ReloadNative();
    }
}

// ---- reloads: each kind retries RETRY_TIMES_COUNT times, then waits for the next request ----

void ZorvaAdManager::ReLoadBanner() {
    if (!BannerConfigured()) return;
    ZRVDebugger::LogDebug(format("Zorva: ReLoadBanner times :{0}", m_bannerRetryTimes));
    if (!Online()) {
        ZRVDebugger::LogDebug("Zorva: no network, the banner is not reloaded");
        // Returns before the counter is touched, so a lost network uses up no retries.
        return;
    }
    // With 3 retries, failures one to three leave 2, 1 and 0 and load again; the fourth finds 0,
    // restores 3 and stops. One request therefore makes at most four attempts, and the next one
    // starts with a full allowance.
    if (m_bannerRetryTimes > 0) {
        --m_bannerRetryTimes;
        ZRVDebugger::LogDebug("has times count, go on load again");
        LoadBanner();
    } else {
        ZRVDebugger::LogDebug("no times count, don't load again");
        m_bannerRetryTimes = RETRY_TIMES_COUNT;
    }
}

void ZorvaAdManager::ReloadVideo() {
    ZRVDebugger::LogDebug(format("Zorva: ReLoadVideo, times : {0}", m_videoRetryTimes));
    if (!Online()) {
        ZRVDebugger::LogDebug("Zorva: no network, the video is not reloaded");
        return;
    }
    if (m_videoRetryTimes > 0) {
        --m_videoRetryTimes;
        LoadVideo();
    } else {
        // Refilled without loading: this ends the chain, and the next ShowVideo or IsReadyVideo
        // can begin another.
        m_videoRetryTimes = RETRY_TIMES_COUNT;
    }
}

void ZorvaAdManager::ReloadInterstitial() {
    ZRVDebugger::LogDebug(format("Zorva: ReLoadInterstitial, times:{0}", m_intersRetryTimes));
    if (m_intersRetryTimes > 0) {
        --m_intersRetryTimes;
        LoadInterstitial();
    } else {
        m_intersRetryTimes = RETRY_TIMES_COUNT;
    }
}

void ZorvaAdManager::ReloadNative() {
    ZRVDebugger::LogDebug(format("Zorva: ReloadNative. times : {0}", m_nativeRetryTimes));
    if (m_nativeRetryTimes > 0) {
        --m_nativeRetryTimes;
        LoadNative();
    } else {
        m_nativeRetryTimes = RETRY_TIMES_COUNT;
    }
}

// ---- focus and new-user counts ----

void ZorvaAdManager::SetGameFocusAction(BoolCallback pGameFocusAction) {
    mFocusGameAction = std::move(pGameFocusAction);
}

// A listener replaces the audio handling entirely, so a game that sets one must mute its own
// sound. Without one the value is inverted: focus false pauses the audio listener.
void ZorvaAdManager::FocusOnGame(bool pFocus) {
    if (mFocusGameAction) {
        mFocusGameAction(pFocus);
    } else {
        platform::AudioListener::setPaused(!pFocus);
    }
}

bool ZorvaAdManager::IncreateVideoAndIntersitialShowCount(bool _video) {
    ZorvaUtilsInner* login = ZorvaUtilsInner::Instance();
    // Shows after the first login day are not counted, and the method then returns false even if
    // the total was reached earlier.
    if (!login || !login->isFirstDayLogin) return false;
    const std::string videoKey = Key(StaticStringsPrefs::VideoShowCount);
    const std::string intersitialKey = Key(StaticStringsPrefs::IntersitialShowCount);
    // Both operands are named strings, so the reference binds to one of them and makes no copy.
    const std::string& counted = _video ? videoKey : intersitialKey;
    ZorvaUtils::SavePrefsIntByKeyValue(counted, ZorvaUtils::GetPrefsIntByKey(counted, 0) + 1);
    const std::int32_t total =
        ZorvaUtils::GetPrefsIntByKey(videoKey, 0) + ZorvaUtils::GetPrefsIntByKey(intersitialKey, 0);
    ZRVSDKManager* facade = ZRVSDKManager::Instance();
    // Without the facade the threshold is 0, which the first counted show already meets.
    const std::int32_t need = facade ? facade->GetConfigInt(ZorvaInnerParamKey::NewUserAdsCount) : 0;
    ZRVDebugger::LogDebug(format("激励视频+插屏次数：{0} , ads onlineCount : {1}", total, need));
    // Videos and interstitials count together: with a threshold of 5, three videos and two
    // interstitials reach it, while four shows of any mix return false.
    if (total < need) return false;
    const std::string uploadedKey = Key(StaticStringsPrefs::ZVInner_HasAttributionUploadADSCount);
    // The old value is read before the flag is written, so the attribution event is sent only on
    // the first crossing. Later shows that day still return true, without the event.
    const bool uploaded = ZorvaUtils::GetPrefsIntByKey(uploadedKey, 0) != 0;
    ZorvaUtils::SavePrefsIntByKeyValue(uploadedKey, 1);
    if (!uploaded) {
        ZRVDebugger::LogDebug(format("new user ads count reached: {0}", total));
        if (ZorvaAnalyticsManager* analytics = ZorvaAnalyticsManager::Instance())
            analytics->LogEvent(ZorvaLogType::Attribution, "new_user_ads_count");
    }
    return true;
}

void ZorvaAdManager::CheckIn24UploadToConversionValue() {
    ZRVDebugger::LogDebug("CheckIn24UploadToConversionValue");
    const std::string key = "Has24UploadToConversionValue";
    // Passes only for a new user whose flag is not yet 1. The flag is stored in the preferences at
    // the end, so later shows, in later runs too, stop here.
    if (ZorvaUtils::GetPrefsIntByKey(key, 0) == 1 || !ZorvaUtils::isNewUser()) return;
    ZRVDebugger::LogDebug("UpdateConversionValue 000011");
    ZRiOSAdManager::Instance();
    ZorvaUtils::SavePrefsIntByKeyValue(key, 1);
}

}  // namespace Zorva
