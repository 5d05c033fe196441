// The facade through the Android bridge to the stand-in SDK: the Java method, argument types and values
// of every request, the results read back, and the answers arriving on the SDK's own threads.
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "publisher/ZRVNativeInterface.h"
#include "publisher/ZRVProxyCallbacks.h"
#include "tests/java/publisher/PublisherJavaTest.h"

using namespace publisher_java_test;
using java_test::callLog;
using platform::LogSeverity;
using platform::MainThread;
using Zorva::ZRVSDKCallback;
using Strings = std::vector<std::string>;

namespace {

// Counts everything logged above the normal levels. The tests expect 0 to show that no lookup
// failed and no Java call threw, which the call log alone would not tell.
int Problems(const platform::log::Capture& log) {
    return log.count(LogSeverity::Warning) + log.count(LogSeverity::Error) +
           log.count(LogSeverity::Exception);
}

// One request to the facade and the record it must leave. The text leaves out the class name in
// front and the line end, which the loop adds.
struct Request {
    const char* what;
    std::function<void(ZRVSDKManager&)> send;
    const char* javaCalls;  // as the stand-in records them
};

}  // namespace

TEST_F(PublisherJava, StartingRegistersTheProxiesAndStartsTheSdk) {
    // Set before InitSDK, because the step lines checked below are logged during the start itself.
    StaticOtherConfig::IsDebugLog = true;
    // Called directly and not through Started, which would clear the very calls this test
    // compares.
    ZRVSDKManager::Instance()->InitSDK();
    // The order matters: the four callback proxies are registered before init, so an answer that
    // init brings about finds them in place.
    EXPECT_EQ(callLog(),
              "ZRVProxyJava.getInstance()\n"
              "ZRVProxyJava.setBannerAdCallback(NativeProxy[com.zorva.zrv.idal.IZRVAdCallback])\n"
              "ZRVProxyJava.setInterstitalAdCallback(NativeProxy[com.zorva.zrv.idal.IZRVAdCallback])\n"
              "ZRVProxyJava.setRewardAdCallback(NativeProxy[com.zorva.zrv.idal.IZRVRewardADCallback])\n"
              "ZRVProxyJava.setZrvCallback(NativeProxy[com.zorva.zrv.idal.ZRVCalllback])\n"
              "ZRVProxyJava.init(NativeProxy[com.zorva.zrv.idal.IZRVProxyCallback])\n");
    Strings steps;
    for (const platform::LogEntry& entry : log_.entries()) {
        // rfind from position 0 matches only at the start of the text, so this picks the step
        // lines and passes over other entries.
        if (entry.text.rfind("init -----", 0) == 0) steps.push_back(entry.text);
    }
    EXPECT_EQ(steps,
              (Strings{"init ----- 00", "init ----- 01", "init ----- 01 ------- a", "init ----- 01 ------- b",
                       "init ----- 01 ------- c", "init ----- 01 ------- d", "init ----- 02"}));
    EXPECT_EQ(Problems(log_), 0);
}

TEST_F(PublisherJava, EveryRequestOfTheGameAndTheDemoReachesItsJavaMethod) {
    using Align = Zorva::ZorvaSDKAdapter::ZorvaBannerAlign;
    // Where one request makes two Java calls, the second is written out with its class name, as
    // for the channel. Values the caller did not give are part of the check: the config requests
    // carry the game's default, such as 4 for RemoveAdsShowCount, and a shake of strength 0.5
    // crosses as the single number 30.
    const Request requests[] = {
        // The game's own requests.
        {"interstitial",
         [](ZRVSDKManager& s) { s.ShowInterstitialAd(ZRVIVAdPositionName::IV_Success, [] {}); },
         "showInterstitialAd(\"IV_Success\", 0)"},
        {"rewarded",
         [](ZRVSDKManager& s) {
             // Both callbacks stay on the C++ side; Java gets only the position name and the -1.
             s.ShowRewardAd(
                 ZRVRVPositionName::RV_Get_Revive, [](bool) {}, [] {});
         },
         "showRewardAd(\"RV_Get_Revive\", -1)"},
        {"readiness", [](ZRVSDKManager& s) { (void)s.IsReadyRewardAd(); }, "isRewardAdReady()"},
        {"unlock", [](ZRVSDKManager& s) { s.LogEvent("Unlock_Weapon", "Type", "2"); },
         "onEvent(\"Unlock_Weapon\", \"Type\", \"2\")"},
        {"level start", [](ZRVSDKManager& s) { s.LevelStart(12); }, "levelStart(\"12\")"},
        {"level end", [](ZRVSDKManager& s) { (void)s.LevelEnd(12, Zorva::StageResult::StageFail); },
         "levelEnd(\"12\", 1)"},
        {"review", [](ZRVSDKManager& s) { s.Review(); }, "review()"},
        {"privacy", [](ZRVSDKManager& s) { s.OpenPrivacyURL(); }, "openPrivacy()"},
        {"terms", [](ZRVSDKManager& s) { s.OpenUserTermURL(); }, "openAgreement()"},
        // The demo's.
        {"channel", [](ZRVSDKManager& s) { (void)s.GetChannel(); },
         "getChannel()\nZRVProxyJava.getChannel()"},
        {"banner top", [](ZRVSDKManager& s) { s.ShowBanner(Align::BannerCenterTopAlign); },
         "showBannerAd(1)"},
        {"banner bottom", [](ZRVSDKManager& s) { s.ShowBanner(Align::BannerCenterBottomAlign); },
         "showBannerAd(2)"},
        {"hide banner", [](ZRVSDKManager& s) { s.HideBanner(); }, "hideBannerAd()"},
        {"interstitial ready", [](ZRVSDKManager& s) { (void)s.IsReadyInterstitialAd(); },
         "isInterstitialAdReady()"},
        {"int value", [](ZRVSDKManager& s) { (void)s.GetConfigInt(ZRVParamKey::RemoveAdsShowCount); },
         "getConfigInt(\"RemoveAdsShowCount\", 4)"},
        {"text value", [](ZRVSDKManager& s) { (void)s.GetConfigStr(ZRVParamKey::LevelList); },
         "getConfigString(\"LevelList\", \"1,78,72,70,64,65,4,66\")"},
        {"flag value", [](ZRVSDKManager& s) { (void)s.GetConfigBool(ZRVParamKey::HasBlock); },
         "getConfigBool(\"HasBlock\", false)"},
        {"inner value",
         [](ZRVSDKManager& s) { (void)s.GetConfigInt(Zorva::ZorvaInnerParamKey::IV2_MinTimeL); },
         "getConfigInt(\"IV2_MinTimeL\", 0)"},
        {"more games", [](ZRVSDKManager& s) { s.OpenMoreGame(); }, "moreGames()"},
        {"install source", [](ZRVSDKManager& s) { s.SetUserSourceListener([](bool, const std::string&) {}); },
         "getUserSource(NativeProxy[com.zorva.zrv.idal.UserSourceCallback])"},
        {"common",
         [](ZRVSDKManager& s) {
             // The start has already registered a proxy for this interface, and setting the
             // callback registers one again, so the call appears here a second time.
             s.SetZRVCommonCallback([](Zorva::CommonCallbackCode, const std::string&) {});
         },
         "setZrvCallback(NativeProxy[com.zorva.zrv.idal.ZRVCalllback])"},
        {"event", [](ZRVSDKManager& s) { s.LogEvent("a"); }, "onEvent(\"a\")"},
        {"two pairs", [](ZRVSDKManager& s) { s.LogEvent("b", "k1", "v1", "k2", "v2"); },
         "onEvent(\"b\", \"k1\", \"v1\", \"k2\", \"v2\")"},
        {"map",
         [](ZRVSDKManager& s) {
             // Given y first but expected x first, so the comparison does not rest on the order in
             // which the pairs were entered.
             s.LogEvent("c", Zorva::StringDictionary{{"y", "2"}, {"x", "1"}});
         },
         "onEvent(\"c\", {x=1, y=2})"},
        {"button shown", [](ZRVSDKManager& s) { s.LogRewardAdBtnShow("shop"); },
         "onEvent(\"ad_button_show\", \"ad_position\", \"shop\")"},
        {"shake", [](ZRVSDKManager& s) { s.Shake(1, 0.5f); }, "shake(30)"},
    };
    // One started facade serves all the requests, so state left by one, such as a pending
    // callback, is still there for the next.
    ZRVSDKManager& sdk = Started();
    for (const Request& request : requests) {
        SCOPED_TRACE(request.what);
        // Cleared for each request, so that the comparison below covers exactly its calls: one too
        // many fails as surely as one missing.
        ClearCalls();
        request.send(sdk);
        EXPECT_EQ(callLog(), "ZRVProxyJava." + std::string(request.javaCalls) + "\n");
    }
    EXPECT_EQ(Problems(log_), 0);  // every call found its Java method by its exact types
}

// Operations nothing in the game calls still meet the SDK's methods.
TEST_F(PublisherJava, TheBridgesOtherOperationsMatchTheSdk) {
    // Like Request, but aimed at the bridge interface itself, since the facade offers no way to
    // these operations that the game uses.
    struct Call {
        std::function<void(Zorva::ZRVNativeInterface&)> send;
        const char* javaCall;
    };
    // The names on the two sides can differ, as OpenPolicyPop and openPrivacyDialog do. The
    // expected text need not show each argument: toast("hello") is expected as toast(), and
    // dialogTips with its title alone.
    const Call calls[] = {
        {[](auto& b) { b.showInterstitialAd(); }, "showInterstitialAd()"},
        {[](auto& b) {
             // The extra pairs cross as a Java map in a third argument.
             b.showRewardAd("RV_GetKey", 3, Zorva::StringDictionary{{"from", "chest"}});
         },
         "showRewardAd(\"RV_GetKey\", 3, {from=chest})"},
        {[](auto& b) { b.showVideoAd("video", -1); }, "showVideoAd(\"video\", -1)"},
        {[](auto& b) { (void)b.isBannerAdReady(); }, "isBannerAdReady()"},
        {[](auto& b) { (void)b.isVideoAdReady(); }, "isVideoAdReady()"},
        {[](auto& b) { b.setVideoAdCallback(std::make_shared<Zorva::AndroidInterADZRVAdCallback>()); },
         "setVideoAdCallback(NativeProxy[com.zorva.zrv.idal.IZRVAdCallback])"},
        {[](auto& b) { b.loadInterstitialAD(); }, "loadInterstitialAD()"},
        {[](auto& b) { b.loadRewardAD(); }, "loadRewardAD()"},
        {[](auto& b) { b.loadVideoAD(); }, "loadVideoAD()"},
        {[](auto& b) { b.LogTrackingEvent(Zorva::TrackingEventType::GuildEnd); }, "LogTrackingEvent(1)"},
        {[](auto& b) { b.OpenPolicyPop(); }, "openPrivacyDialog()"},
        {[](auto& b) { b.shake(3, 1.0f); }, "shake(220)"},
        {[](auto& b) { b.cancelShake(); }, "cancelShake()"},
        {[](auto& b) { b.dialogTips("title", "content"); }, "dialogTips(\"title\")"},
        {[](auto& b) { b.openUrlBrowser("https://example.org"); }, "openUrlBrowser(\"https://example.org\")"},
        {[](auto& b) { b.openWebUrl("https://example.org/w"); }, "openWebUrl(\"https://example.org/w\")"},
        {[](auto& b) { b.toast("hello"); }, "toast()"},
        {[](auto& b) { b.pushMsg(); }, "pushMsg()"},
        {[](auto& b) { b.SetLogEnable(true); }, "setLogEnable(true)"},
    };
    // Called for its effect only: the facade must be up, and the calls of its start out of the
    // log, before the bridge is used directly.
    Started();
    Zorva::ZRVNativeInterface& bridge = Zorva::ZRVNativeInterface::Instance();
    for (const Call& call : calls) {
        SCOPED_TRACE(call.javaCall);
        ClearCalls();
        call.send(bridge);
        EXPECT_EQ(callLog(), "ZRVProxyJava." + std::string(call.javaCall) + "\n");
    }
    EXPECT_EQ(Problems(log_), 0);
}

TEST_F(PublisherJava, ResultsComeBackFromJava) {
    ZRVSDKManager& sdk = Started();
    Control<void>("setConfig", "RemoveAdsShowCount", "7");
    Control<void>("setConfig", "LevelList", "5,6");
    Control<void>("setConfig", "HasBlock", "true");
    Control<void>("setReady", "reward", false);
    // 7 and not the game's default of 4 shows that a value set in Java wins over the default sent
    // with the request.
    EXPECT_EQ(sdk.GetConfigInt(ZRVParamKey::RemoveAdsShowCount), 7);
    EXPECT_EQ(sdk.GetConfigStr(ZRVParamKey::LevelList), "5,6");
    EXPECT_TRUE(sdk.GetConfigBool(ZRVParamKey::HasBlock));
    // This key was not set above, so the answer is its default, here an empty string and not a
    // missing one.
    EXPECT_EQ(sdk.GetConfigStr(Zorva::ZorvaInnerParamKey::IsShowAuthView), "");
    EXPECT_FALSE(sdk.IsReadyRewardAd());
    // Only the rewarded ad was marked as not ready; the two kinds are asked for separately.
    EXPECT_TRUE(sdk.IsReadyInterstitialAd());

    // Known names map to their own values, while a name the game does not know and a null both end
    // as None. The text "default" is a name of its own and means AndroidRoot.
    const std::pair<std::optional<std::string>, Zorva::AppChannel> channels[] = {
        {"default", Zorva::AppChannel::AndroidRoot}, {"GooglePlay", Zorva::AppChannel::GooglePlay},
        {"HW007", Zorva::AppChannel::HW007},         {"standin", Zorva::AppChannel::None},
        {std::nullopt, Zorva::AppChannel::None},
    };
    for (const auto& [text, channel] : channels) {
        // An empty optional crosses as a Java null, which covers an SDK that reports no channel at
        // all.
        Control<void>("setChannel", text);
        EXPECT_EQ(sdk.GetChannel(), channel) << text.value_or("(null)");
    }
}

TEST_F(PublisherJava, AnswersFromJavaThreadsAreQueuedAndRunOnceInOrder) {
    Strings ran;
    // The record is declared before the facade starts, because this callback refers to it and runs
    // only when the queue is drained.
    ZRVSDKManager& sdk = Started([&] { ran.push_back("init"); });
    sdk.SetGameFocusListener([&](bool focused) { ran.push_back(focused ? "focus" : "blur"); });
    sdk.ShowRewardAd(
        ZRVRVPositionName::RV_GetShopGem,
        [&](bool granted) { ran.push_back(granted ? "rewarded" : "not rewarded"); },
        [&] { ran.push_back("reward failed"); });
    sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_SuccessGem, [&] { ran.push_back("interstitial"); });

    // Each control returns once the proxy has handled its answer, so although every answer comes
    // from its own Java thread, they are queued in exactly this order.
    const auto answerAll = [] {
        EXPECT_TRUE(Control("fireReward", "done", 0, true));
        EXPECT_TRUE(Control("fireInitAnswer", "onInitSuccess"));
        EXPECT_TRUE(Control("fireAdAnswer", "interstitial", "onClosed"));
        EXPECT_TRUE(Control("fireInitAnswer", "onPause"));
        EXPECT_TRUE(Control("fireAdAnswer", "reward", "onClosed"));  // only logged
    };
    answerAll();
    // Handling an answer on the Java thread only queues the callback; nothing may run before the
    // main thread drains.
    EXPECT_TRUE(ran.empty());
    // Five answers were fired but four are queued, because closing the rewarded ad is only logged.
    EXPECT_EQ(MainThread::pending(), 4);
    MainThread::drain();
    // The order is that of the answers, not of the requests: the init callback was given first but
    // runs second.
    EXPECT_EQ(ran, (Strings{"rewarded", "init", "interstitial", "blur"}));

    // The same answers again, with no new requests in between, so there is no callback left for
    // them to run.
    answerAll();
    MainThread::drain();
    EXPECT_EQ(ran.size(), 4u);  // every slot was emptied by its first answer

    // The rewarded request filled two slots, one for the reward and one for the failure. Only the
    // first was used up, so a later failure still finds its callback.
    EXPECT_TRUE(Control("fireAdFailure", "reward", "onShowFail", 57, "late"));
    MainThread::drain();
    EXPECT_EQ(ran.back(), "reward failed");  // the failure slot outlived the reward answer
}

TEST_F(PublisherJava, AnInterstitialThatCannotShowEndsAsIfClosed) {
    int ended = 0;
    ZRVSDKManager& sdk = Started();
    sdk.SetLogEnable(true);
    // The caller gives just one callback, so it has to run on failure too; otherwise a game
    // waiting for the ad to end would not go on.
    sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_Fail, [&] { ++ended; });
    EXPECT_TRUE(Control("fireAdFailure", "interstitial", "onShowFail", 58, "not ready"));
    MainThread::drain();
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(log_.contains("onShowFail"));
    // The answer carries the code 58, and the log shows it by name, AdIsNotReady.
    EXPECT_TRUE(log_.contains("iv show failed - AdIsNotReady"));
}

TEST_F(PublisherJava, CommonAndInstallSourceAnswersRunOnTheJavaThreadOnce) {
    ZRVSDKManager& sdk = Started();
    const std::thread::id mainThread = std::this_thread::get_id();
    Strings heard;
    // Both start as the main thread's id, so a callback that did not run at all fails the
    // comparisons below as well.
    std::thread::id commonThread = mainThread;
    std::thread::id sourceThread = mainThread;
    // Java threads write these locals without a lock. That works because each fire control returns
    // only after its answer is handled, so the writes and the reads below do not overlap.
    sdk.SetZRVCommonCallback([&](Zorva::CommonCallbackCode code, const std::string& msg) {
        commonThread = std::this_thread::get_id();
        heard.push_back(Zorva::EnumName(code) + " " + msg);
    });
    sdk.SetUserSourceListener([&](bool organic, const std::string& source) {
        sourceThread = std::this_thread::get_id();
        heard.push_back((organic ? "organic " : "paid ") + source);
    });
    EXPECT_TRUE(Control("fireCommon", 990002, "no params"));
    EXPECT_TRUE(Control("fireUserSource", false, "campaign"));
    // The code 990002 arrives as an enum value with a name, and the false of the second answer is
    // heard as paid.
    EXPECT_EQ(heard, (Strings{"FirebaseOnlineParamGet_Failed no params", "paid campaign"}));
    EXPECT_NE(commonThread, mainThread);
    EXPECT_NE(sourceThread, mainThread);
    // Unlike the ad and init answers, these two bypass the main-thread queue, so such a callback
    // must not touch state that belongs to the main thread.
    EXPECT_EQ(MainThread::pending(), 0);

    EXPECT_TRUE(Control("fireCommon", 990001, "again"));
    EXPECT_TRUE(Control("fireUserSource", true, "again"));
    // Each callback was dropped after its first answer, so the second pair of answers changes
    // nothing.
    EXPECT_EQ(heard.size(), 2u);
}

// A failing Java call is logged as Java reported it and gives the neutral value; nothing is retried.
TEST_F(PublisherJava, FailingJavaCallsAreLoggedAndGiveNeutralResults) {
    struct Case {
        const char* failing;
        std::function<void(ZRVSDKManager&)> check;
    };
    // Neutral does not mean the game's default: a failed integer is 0 although the request carried
    // 4, and failed text is nullopt, not empty. LevelEnd still reports true when its Java call
    // throws.
    const Case cases[] = {
        {"ZRVProxyJava.isRewardAdReady", [](ZRVSDKManager& s) { EXPECT_FALSE(s.IsReadyRewardAd()); }},
        {"ZRVProxyJava.getConfigInt",
         [](ZRVSDKManager& s) { EXPECT_EQ(s.GetConfigInt(ZRVParamKey::RemoveAdsShowCount), 0); }},
        {"ZRVProxyJava.getConfigString",
         [](ZRVSDKManager& s) { EXPECT_EQ(s.GetConfigStr(ZRVParamKey::LevelList), std::nullopt); }},
        {"ZRVProxyJava.getConfigBool",
         [](ZRVSDKManager& s) {
             // Set to true first, so that the false below can come only from the failure.
             Control<void>("setConfig", "HasBlock", "true");
             EXPECT_FALSE(s.GetConfigBool(ZRVParamKey::HasBlock));
         }},
        {"ZRVProxyJava.getChannel",
         [](ZRVSDKManager& s) {
             // Without this, None could also be the answer to an unknown channel name.
             Control<void>("setChannel", "GooglePlay");
             EXPECT_EQ(s.GetChannel(), Zorva::AppChannel::None);
         }},
        {"ZRVProxyJava.levelEnd",
         [](ZRVSDKManager& s) { EXPECT_TRUE(s.LevelEnd(3, Zorva::StageResult::StageSucc)); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failing);
        Control<void>("reset");
        publisher_test::ResetPublisherState();
        ZRVSDKManager& sdk = Started();
        // After the start, so that the start itself runs without trouble and only the checked
        // request fails.
        FailOn(c.failing);
        // Drops what the start logged; the counts below then belong to the check alone.
        log_.clear();
        c.check(sdk);
        EXPECT_GE(log_.count(LogSeverity::Error, std::string("stand-in failure in ") + c.failing), 1);
        EXPECT_EQ(log_.count(LogSeverity::Error, "[Error] "), 0);  // Java's own error, not the layer's
    }
}

TEST_F(PublisherJava, AShowRequestWhoseCallFailsLeavesItsCallbacksPending) {
    ZRVSDKManager& sdk = Started();
    // The failure is in the request itself, so Java does not show an ad, yet the callback was
    // already stored.
    FailOn("ZRVProxyJava.showRewardAd");
    // An optional tells a callback that has not run from one that ran with false.
    std::optional<bool> rewarded;
    sdk.ShowRewardAd(ZRVRVPositionName::RV_Get_Coin, [&](bool granted) { rewarded = granted; });
    EXPECT_EQ(log_.count(LogSeverity::Error, "stand-in failure in ZRVProxyJava.showRewardAd"), 1);
    // The slot is still filled after the failed call, and the caller is not told of the failure
    // through its callback.
    EXPECT_TRUE(ZRVSDKCallback::mRewardCallback);
    // A reward answer that comes later still finds the stored callback and, after the drain,
    // delivers true.
    EXPECT_TRUE(Control("fireReward", "late", 0, true));
    MainThread::drain();
    EXPECT_EQ(rewarded, true);
}

TEST_F(PublisherJava, AFailedRegistrationDoesNotStopTheStart) {
    // Set before the start, because registration is part of it.
    FailOn("ZRVProxyJava.setBannerAdCallback");
    ZRVSDKManager::Instance()->InitSDK();
    EXPECT_EQ(log_.count(LogSeverity::Error, "stand-in failure in ZRVProxyJava.setBannerAdCallback"), 1);
    // Read once, so that both searches and their failure messages use the same text.
    const std::string calls = callLog();
    // The start registers the banner callback first, so finding the reward registration and init
    // shows that the steps after the failed one still ran.
    EXPECT_NE(calls.find("ZRVProxyJava.setRewardAdCallback("), std::string::npos) << calls;
    EXPECT_NE(calls.find("ZRVProxyJava.init("), std::string::npos) << calls;
}

TEST_F(PublisherJava, WithoutTheSdksSingletonTheGameStartsAndTheSdkIsLeftAlone) {
    // getInstance is the first Java call of the start, so this failure leaves no SDK object to
    // register with or to call.
    FailOn("ZRVProxyJava.getInstance");
    bool initialised = false;
    ZRVSDKManager* sdk = ZRVSDKManager::Instance();
    sdk->InitSDK([&] { initialised = true; });
    // Asserted here so that the same count at the end can show that the later requests added no
    // error.
    ASSERT_EQ(log_.count(LogSeverity::Error, "[Error] "), 1);
    EXPECT_TRUE(log_.contains("stand-in failure in ZRVProxyJava.getInstance"));
    // The cast gives null for any other type, so this proves that the start fell back to the
    // interface that works without Java.
    EXPECT_NE(dynamic_cast<Zorva::ZRVNativeInterfaceDefault*>(&Zorva::ZRVNativeInterface::Instance()),
              nullptr);

    // Every later request is neutral, the defaults still come from the game, and Java is not asked again.
    std::optional<bool> rewarded;
    sdk->ShowRewardAd(ZRVRVPositionName::RV_Get_Revive, [&](bool granted) { rewarded = granted; });
    EXPECT_FALSE(sdk->IsReadyRewardAd());
    // The game's default of 4, whereas a Java call that fails on the working bridge gives 0.
    EXPECT_EQ(sdk->GetConfigInt(ZRVParamKey::RemoveAdsShowCount), 4);
    EXPECT_EQ(sdk->GetConfigStr(ZRVParamKey::LevelList), "1,78,72,70,64,65,4,66");
    EXPECT_EQ(sdk->GetChannel(), Zorva::AppChannel::None);
    EXPECT_TRUE(sdk->LevelEnd(2, Zorva::StageResult::StageFail));
    // Drained before the checks, so that a callback wrongly put in the queue would run and be
    // noticed.
    MainThread::drain();
    // Neither callback has run: the request is neither granted nor refused, and the init callback
    // stays silent, so a game must not wait for either.
    EXPECT_EQ(rewarded, std::nullopt);
    EXPECT_FALSE(initialised);
    // The one attempt is all that Java saw; none of the requests above went through to it.
    EXPECT_EQ(callLog(), "ZRVProxyJava.getInstance()\n");
    EXPECT_EQ(log_.count(LogSeverity::Error, "[Error] "), 1);
}
