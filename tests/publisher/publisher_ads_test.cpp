// The engine-side advertisement manager and its adapter: load retries, readiness polls, the show roads
// of interstitials and rewarded videos, and the native events the adapter relays.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/prefs/PrefStore.h"
#include "platform/text/Text.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/ZorvaInterstitialTimer.h"
#include "publisher/ZorvaSDKAdapter.h"
#include "publisher/ZorvaSDKManager.h"
#include "publisher/ZorvaUtilsInner.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using Zorva::StaticStringsKey;
using Zorva::ZorvaAdManager;
using Zorva::ZorvaSDKAdapter;
using Strings = std::vector<std::string>;

namespace {

// A provider that notes each request and keeps the callbacks, so a test answers as a native SDK would.
class ScriptedProvider : public IZorvaAdInterface {
public:
    // Holds the names of the provider's methods in the order they were called; Take() empties it,
    // so each check sees just the requests made since the previous one.
    Strings requests;
    // Both flags change only when a test sets them: no load or show here touches them, so a load
    // answered with true still leaves the provider not ready.
    bool videoReady = false;
    bool intersitialReady = false;
    // Holds the callback of the latest request, and a new request overwrites it. A test must let
    // the request happen before it calls the stored callback, as the member is empty until then.
    LoadCallback bannerLoad, videoLoad;
    VideoCallback videoShow;
    IntersitialCallback intersitialShow;

    void Init() override {}
    void LoadBanner(LoadCallback callback) override {
        Note("LoadBanner");
        bannerLoad = std::move(callback);
    }
    // The callback is dropped, so an interstitial load is noted but never answered.
    void LoadInterstitial(LoadCallback) override { Note("LoadInterstitial"); }
    void LoadVideo(LoadCallback callback) override {
        Note("LoadVideo");
        videoLoad = std::move(callback);
    }
    void LoadNative(LoadCallback) override { Note("LoadNative"); }
    void ShowVideo(VideoCallback callback) override {
        Note("ShowVideo");
        videoShow = std::move(callback);
    }
    void ShowIntersitial(IntersitialCallback callback) override {
        Note("ShowIntersitial");
        intersitialShow = std::move(callback);
    }
    void ShowBanner(Zorva::ZorvaBannerAlign) override { Note("ShowBanner"); }
    void ShowNative(float, float, float, float) override { Note("ShowNative"); }
    void RemoveBanner(bool) override { Note("RemoveBanner"); }
    void RemoveNative(bool) override { Note("RemoveNative"); }
    bool IsReadyVideo() override { return videoReady; }
    bool IsReadyIntersitial() override { return intersitialReady; }
    bool IsReadyBanner() override { return false; }
    bool IsReadyNative() override { return false; }

    Strings Take() { return std::exchange(requests, {}); }

private:
    void Note(const char* request) { requests.emplace_back(request); }
};

class PublisherAds : public EngineSideTest {
protected:
    // The manager as its start leaves it, but with the scripted provider and nothing configured.
    ZorvaAdManager& Manager() {
        // This is the shared instance, so other managers that go through ZorvaAdManager reach the
        // scripted provider too. The provider is put in place after Init(), which makes it the one
        // in use whatever Init() has set up.
        ZorvaAdManager* ads = ZorvaAdManager::Instance();
        ads->Init();
        ads->zorvaAds = &provider;
        return *ads;
    }

    // The manager holds a plain pointer to this member, so the pointer is good only for the length
    // of one test.
    ScriptedProvider provider;
};

}  // namespace

TEST_F(PublisherAds, AKindThatKeepsFailingIsLoadedFourTimesThenLeftUntilTheNextRequest) {
    StaticStringsKey::ZORVA_SDK_BANNERID = "banner";
    ZorvaAdManager& ads = Manager();
    ads.LoadBanner();
    // A failed answer makes the manager ask again from inside the callback, and that request
    // stores a new callback in the provider. Failures 1 to 3 bring a reload each and failure 4
    // brings none, which makes 1 + 3 = 4 requests.
    for (int failure = 0; failure < 4; ++failure) {
        ASSERT_TRUE(provider.bannerLoad);
        // The callback is moved out before it is called, because the answer may store a new one in
        // the same member and so replace the callback while it runs. The emptied member also lets
        // the assertion above prove that a new request has come.
        auto answer = std::exchange(provider.bannerLoad, nullptr);
        answer(false);
    }
    EXPECT_EQ(provider.Take(), Strings(4, "LoadBanner")) << "the load and three reloads";
    // Giving up puts the counter back to its full value, so the next request starts with all its
    // retries.
    EXPECT_EQ(ads.m_bannerRetryTimes, ZorvaAdManager::RETRY_TIMES_COUNT);

    // A fresh series, and a success refills the budget.
    ads.ForceReloadBanner();
    // One failure takes the counter from 3 to 2 and sends the reload whose callback is answered
    // next.
    std::exchange(provider.bannerLoad, nullptr)(false);
    EXPECT_EQ(ads.m_bannerRetryTimes, 2);
    std::exchange(provider.bannerLoad, nullptr)(true);
    EXPECT_EQ(ads.m_bannerRetryTimes, ZorvaAdManager::RETRY_TIMES_COUNT);
    // The two requests are the forced load and the reload after its failure; the success asks for
    // nothing more.
    EXPECT_EQ(provider.Take(), Strings(2, "LoadBanner"));
}

TEST_F(PublisherAds, WithoutIdentifiersOrNetworkNothingIsLoaded) {
    ZorvaAdManager& ads = Manager();
    // With the identifier slot empty, the manager stops all four banner calls, the show and the
    // hide included, before they reach the provider.
    ads.LoadBanner();
    ads.ReLoadBanner();
    ads.ShowBanner(Zorva::ZorvaBannerAlign::BannerCenterBottomAlign);
    ads.HideBanner(true);
    EXPECT_TRUE(provider.Take().empty()) << "no banner identifier configured";

    StaticStringsKey::ZORVA_SDK_BANNERID = "banner";
    // The banner identifier is set by now, so for the banner only the missing network is left as
    // the cause.
    device.setInternetReachable(false);
    ads.LoadBanner();
    ads.LoadVideo();
    ads.LoadInterstitial();
    ads.LoadNative();
    EXPECT_TRUE(provider.Take().empty());
}

TEST_F(PublisherAds, ReadinessPollsStartOneVideoLoadAtATime) {
    ZorvaAdManager& ads = Manager();
    // A poll that finds no video ready starts a load itself. The second and third polls find that
    // load still unanswered and send no other, so three polls make one request.
    EXPECT_FALSE(ads.IsReadyVideo());
    EXPECT_FALSE(ads.IsReadyVideo());
    EXPECT_FALSE(ads.IsReadyVideo());
    EXPECT_EQ(provider.Take(), Strings{"LoadVideo"});

    // The answer reports success, but videoReady stays false, and readiness follows the provider's
    // flag rather than the load result. The next poll is therefore false again and, with no load
    // pending, starts a new one.
    std::exchange(provider.videoLoad, nullptr)(true);
    EXPECT_FALSE(ads.IsReadyVideo());
    EXPECT_EQ(provider.Take(), Strings{"LoadVideo"}) << "the earlier load has answered";
}

TEST_F(PublisherAds, AnInterstitialThatClosesAnswersOnceAndLoadsTheNext) {
    ZorvaAdManager& ads = Manager();
    provider.intersitialReady = true;
    std::vector<ZorvaIntersitialStatus> heard;
    ads.ShowInterstitial([&](ZorvaIntersitialStatus status) { heard.push_back(status); }, "IV_Success");
    EXPECT_EQ(provider.Take(), Strings{"ShowIntersitial"});
    // The readiness event is sent with the request itself: it is already there before the provider
    // has answered with any status.
    EXPECT_EQ(services.callsTo("stats").back().args.front(), "IsReady_Iv_Success");

    provider.intersitialShow(ZorvaIntersitialStatus::SHOW);
    EXPECT_TRUE(heard.empty()) << "SHOW is not passed on";
    // The close both answers the caller and asks for the next interstitial.
    provider.intersitialShow(ZorvaIntersitialStatus::CLOSE);
    EXPECT_EQ(heard, std::vector<ZorvaIntersitialStatus>{ZorvaIntersitialStatus::CLOSE});
    EXPECT_EQ(provider.Take(), Strings{"LoadInterstitial"});

    provider.intersitialReady = false;
    // The failure reaches the callback before ShowInterstitial() returns, and the provider is
    // asked for a load instead of a show.
    ads.ShowInterstitial([&](ZorvaIntersitialStatus status) { heard.push_back(status); });
    EXPECT_EQ(heard.back(), ZorvaIntersitialStatus::FAIL) << "not ready: a failure at once";
    EXPECT_EQ(provider.Take(), Strings{"LoadInterstitial"});
}

TEST_F(PublisherAds, BoughtAdRemovalStopsInterstitialsButNotVideos) {
    ZorvaAdManager& ads = Manager();
    ads.m_noAds = true;
    // Both kinds are ready, so m_noAds alone accounts for the refused interstitial.
    provider.intersitialReady = provider.videoReady = true;
    std::vector<ZorvaIntersitialStatus> heard;
    ads.ShowInterstitial([&](ZorvaIntersitialStatus status) { heard.push_back(status); });
    EXPECT_EQ(heard, std::vector<ZorvaIntersitialStatus>{ZorvaIntersitialStatus::FAIL});
    EXPECT_TRUE(ads.ShowVideo(nullptr, ZorvaVideoPlace("RV_Get_Coin", "RV_Get_Coin", "RV_Get_Coin")));
    // The single request belongs to the video. An interstitial refused for bought ad removal asks
    // for no load either, unlike one that is merely not ready.
    EXPECT_EQ(provider.Take(), Strings{"ShowVideo"});
}

// The adapter on this platform: nothing is ever ready, and the native events reach the pending callbacks.
class PublisherAdapter : public EngineSideTest {
protected:
    // The member initialisers run before this body, so adapter is already set when Init() is
    // called.
    PublisherAdapter() { adapter->Init(); }

    ZorvaSDKAdapter* adapter = ZorvaSDKAdapter::Instance();
    std::vector<ZorvaVideoStatus> heard;
};

TEST_F(PublisherAdapter, AClosedVideoReportsCloseThenTheRewardOnceHoweverOftenTheMessageComes) {
    struct Case {
        const char* isReward;
        ZorvaVideoStatus outcome;
    };
    // The reward text is compared with its letter case: "True" earns the reward, while "true"
    // counts as a cancel just like "False".
    for (const Case c : {Case{"True", ZorvaVideoStatus::SUCCESS}, Case{"true", ZorvaVideoStatus::CANCEL},
                         Case{"False", ZorvaVideoStatus::CANCEL}}) {
        heard.clear();
        adapter->ShowVideo([&](ZorvaVideoStatus status) { heard.push_back(status); });
        ZRUniversalFunc::onSetRewardListener_onRewardedVideoStarted.raise();
        ZRUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed.raise(c.isReward);
        // The first close message yields CLOSE and the outcome and uses up the callback, so this
        // repeat adds nothing: three events give three entries.
        ZRUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed.raise(c.isReward);
        EXPECT_EQ(heard,
                  (std::vector<ZorvaVideoStatus>{ZorvaVideoStatus::SHOW, ZorvaVideoStatus::CLOSE, c.outcome}))
            << c.isReward;
    }
}

TEST_F(PublisherAdapter, NothingIsReadyAndABannerOnlyAfterItsLoadEvent) {
    EXPECT_FALSE(adapter->IsReadyVideo());
    EXPECT_FALSE(adapter->IsReadyIntersitial());
    EXPECT_FALSE(adapter->IsReadyNative());
    EXPECT_FALSE(adapter->IsReadyBanner());
    bool loaded = false;
    adapter->LoadBanner([&](bool ok) { loaded = ok; });
    // The event does two things: it answers the pending load with true and makes IsReadyBanner()
    // true.
    ZRUniversalFunc::onSetNativeBannerListener_onAdLoaded.raise();
    EXPECT_TRUE(loaded);
    EXPECT_TRUE(adapter->IsReadyBanner());
}

TEST_F(PublisherAdapter, AnInterstitialEndsOnceOnCloseOrFailure) {
    std::vector<ZorvaIntersitialStatus> ends;
    adapter->ShowIntersitial([&](ZorvaIntersitialStatus status) { ends.push_back(status); });
    ZRUniversalFunc::onSetInterstitialListener_onShowSuccess.raise();
    ZRUniversalFunc::onSetInterstitialListener_onAdClosed.raise();
    // SHOW leaves the callback pending, but CLOSE uses it up, so a failure raised afterwards is
    // not heard.
    ZRUniversalFunc::onSetInterstitialListener_onShowFailed.raise();
    EXPECT_EQ(ends, (std::vector<ZorvaIntersitialStatus>{ZorvaIntersitialStatus::SHOW,
                                                         ZorvaIntersitialStatus::CLOSE}));
}

TEST_F(PublisherAdapter, NativeBoundsAreKeptOnceAndStored) {
    ZorvaAdManager* ads = ZorvaAdManager::Instance();
    ads->Init();
    ads->SetNativeBoundsFist(300, 250);
    // The first bounds win: this call changes neither the members nor the stored width, which is
    // kept as text.
    ads->SetNativeBoundsFist(640, 100);
    EXPECT_FLOAT_EQ(ads->NativeWidth, 300);
    EXPECT_FLOAT_EQ(ads->NativeHeight, 250);
    EXPECT_EQ(platform::PrefStore::getString("Zorva_NativeWidthSaved"), "300");
}

// The SDK entry's rewarded road: a close restarts the interstitial interval before the reward is heard.
TEST_F(PublisherAds, AClosedVideoRestartsTheIntervalThenAnswersTheReward) {
    // Called for its effect only: the SDK manager's requests go through the same ZorvaAdManager
    // and so reach the scripted provider.
    Manager();
    provider.videoReady = true;
    Zorva::ZorvaSDKManager& sdk = *Zorva::ZorvaSDKManager::Instance();
    Zorva::ZorvaInterstitialTimer& pacing = *Zorva::ZorvaInterstitialTimer::Instance();
    std::vector<std::string> heard;
    const auto request = [&] {
        // The reward callback records startedTime at the moment it runs, which proves that the
        // restart came before the reward and not after it.
        sdk.ShowRewardAd(
            "RV_Get_Coin",
            [&] { heard.push_back(platform::text::format("reward, interval from {0}", pacing.startedTime)); },
            [&] { heard.push_back("failed"); });
    };

    // Steps of 0.25 are exact in binary floating point, so the recorded time reads "2" and not a
    // value close to it.
    world.run(2.0, 0.25);
    request();
    provider.videoShow(ZorvaVideoStatus::SHOW);
    provider.videoShow(ZorvaVideoStatus::CLOSE);
    provider.videoShow(ZorvaVideoStatus::SUCCESS);
    world.run(1.0, 0.25);
    request();
    provider.videoShow(ZorvaVideoStatus::CLOSE);
    // The close at 3.0 has already restarted the interval, so the missing reward changes only
    // which callback runs.
    provider.videoShow(ZorvaVideoStatus::CANCEL);
    EXPECT_EQ(heard, (Strings{"reward, interval from 2", "failed"}));
    EXPECT_FLOAT_EQ(pacing.startedTime, 3.0f);
}

TEST_F(PublisherAds, ShowsAreCountedOnlyOnTheFirstLoginDay) {
    ZorvaAdManager& ads = Manager();
    EXPECT_FALSE(ads.IncreateVideoAndIntersitialShowCount(true));
    EXPECT_FALSE(platform::PrefStore::hasKey("Zorva_VideoShowCount"));

    Zorva::ZorvaUtilsInner::Instance()->isFirstDayLogin = true;
    RemoteParameters();  // the new-user count is 10
    // Calls with true and with false add to one sum. These nine are five of one and four of the
    // other, and the tenth call reaches the limit of 10 although neither kind does so alone.
    for (int show = 0; show < 9; ++show)
        EXPECT_FALSE(ads.IncreateVideoAndIntersitialShowCount(show % 2 == 0));
    EXPECT_TRUE(ads.IncreateVideoAndIntersitialShowCount(false));
    // The eleventh call is past the limit and still answers true, yet the event is sent once: it
    // marks reaching the limit, not being above it.
    EXPECT_TRUE(ads.IncreateVideoAndIntersitialShowCount(false));
    int reported = 0;
    for (const Zorva::ServiceCall& call : services.callsTo("attribution")) {
        if (call.operation == "event" && call.args.back() == "new_user_ads_count") ++reported;
    }
    EXPECT_EQ(reported, 1);
}
