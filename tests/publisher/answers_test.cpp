// The SDK's answers, delivered the way the SDK delivers them: on a thread of its own. Queued answers
// wait for the main thread's drain; the common and install-source answers run where they arrive.
#include <atomic>
#include <functional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "publisher/ZRVProxyCallbacks.h"
#include "tests/publisher/PublisherTest.h"

using namespace publisher_test;
using platform::LogSeverity;
using platform::MainThread;
using Zorva::ZRVSDKCallback;
using Strings = std::vector<std::string>;

namespace {

// Answers from a thread that is not the main thread, and returns once the answer has been handled.
void FromSdkThread(const std::function<void()>& answer) {
    // The join is what lets a test read plain variables afterwards without a lock: whatever the
    // answer wrote on the SDK thread is visible once it returns. It also keeps locals captured by
    // reference alive for as long as the thread uses them.
    std::thread(answer).join();
}

}  // namespace

// The proxies are built here directly, not taken from the bridge. That works because they hold no
// callback themselves: each answer looks up the static slots of ZRVSDKCallback, which a test fills
// either through the facade or by assigning to them. A test can therefore leave out the facade and
// still see the whole way from answer to callback.
class PublisherAnswers : public PublisherTest {
protected:
    std::shared_ptr<Zorva::AndroidProxyCallback> init = std::make_shared<Zorva::AndroidProxyCallback>();
    std::shared_ptr<Zorva::AndroidInterADZRVAdCallback> interstitial =
        std::make_shared<Zorva::AndroidInterADZRVAdCallback>();
    std::shared_ptr<Zorva::AndroidRewardADZRVAdCallback> reward =
        std::make_shared<Zorva::AndroidRewardADZRVAdCallback>();
    // Callbacks append their label here, so the contents show both which ones ran and in what
    // order. The queued callbacks write to it on the main thread during the drain, so it needs no
    // lock.
    Strings ran;
};

// The answers arrive in a different order from the one in which the callbacks were stored: the
// reward is stored last but answered first. The expected result follows arrival, so a drain that
// walked the slots in a fixed order would fail here.
TEST_F(PublisherAnswers, QueuedAnswersRunOnTheNextDrainInTheOrderTheyCame) {
    ZRVSDKManager& sdk = StartedFacade();
    ZRVSDKCallback::mInitCallback = [&] { ran.push_back("init"); };
    sdk.SetGameFocusListener([&](bool focused) { ran.push_back(focused ? "focus" : "blur"); });
    sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_Success, [&] { ran.push_back("interstitial"); });
    sdk.ShowRewardAd(ZRVRVPositionName::RV_Get_Revive,
                     [&](bool granted) { ran.push_back(granted ? "rewarded" : "not rewarded"); });

    FromSdkThread([&] { reward->onReward("ok", 0, true); });
    FromSdkThread([&] { init->onInitSuccess(); });
    // pauseGame uses the focus slot and passes false, hence "blur" in the result.
    FromSdkThread([&] { init->pauseGame(); });
    FromSdkThread([&] { interstitial->onClosed(); });
    // Each answer has already returned on its thread, yet nothing has run: four answers give four
    // queue entries and no label until the drain.
    EXPECT_TRUE(ran.empty());
    EXPECT_EQ(MainThread::pending(), 4);

    MainThread::drain();
    EXPECT_EQ(ran, (Strings{"rewarded", "init", "blur", "interstitial"}));
    // Running a callback uses it up, the focus listener included. It has to be set again to hear
    // of the next change.
    EXPECT_FALSE(ZRVSDKCallback::mInitCallback);
    EXPECT_FALSE(ZRVSDKCallback::mGameFocusCallback);
    EXPECT_FALSE(ZRVSDKCallback::mInterAdCallback);
    EXPECT_FALSE(ZRVSDKCallback::mRewardCallback);
}

// Four answers are queued but only two slots are filled. The first onClosed empties the
// interstitial slot and onResume empties the focus slot with true, so the second onClosed and the
// onPause find nothing to run and no "blur" appears.
TEST_F(PublisherAnswers, EachCallbackRunsOnceHoweverOftenTheSdkAnswers) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_Fail, [&] { ran.push_back("interstitial"); });
    sdk.SetGameFocusListener([&](bool focused) { ran.push_back(focused ? "focus" : "blur"); });
    FromSdkThread([&] {
        interstitial->onClosed();
        interstitial->onClosed();
        init->onResume();
        init->onPause();
    });
    MainThread::drain();
    EXPECT_EQ(ran, (Strings{"interstitial", "focus"}));
}

// A reward request fills two slots, one for the result and one for a failed show, and an answer
// empties just the one it belongs to.
TEST_F(PublisherAnswers, TheTwoRewardSlotsEndSeparately) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.ShowRewardAd(
        ZRVRVPositionName::RV_Get_Skill,
        [&](bool granted) { ran.push_back(granted ? "rewarded" : "not rewarded"); },
        [&] { ran.push_back("failed"); });
    // Only the last argument decides what the callback is told: false arrives as "not rewarded",
    // whatever the message and the code 3 say.
    FromSdkThread([&] { reward->onReward("closed early", 3, false); });
    MainThread::drain();
    EXPECT_EQ(ran, Strings{"not rewarded"});
    EXPECT_TRUE(ZRVSDKCallback::mRewardShowFailedCallback);  // left for a late failure of the same request

    // Of these three, onShowFail alone still has a filled slot. onClosed does not touch the reward
    // slots, and the second onReward comes after its slot was used, so its true is never reported.
    FromSdkThread([&] {
        reward->onClosed();
        reward->onShowFail(57, "late");
        reward->onReward("again", 0, true);
    });
    MainThread::drain();
    EXPECT_EQ(ran, (Strings{"not rewarded", "failed"}));
}

// A caller waiting for an interstitial gets the same callback whether it was closed or could not
// be shown, so the game carries on either way. The cause is visible in the log only.
TEST_F(PublisherAnswers, AnInterstitialShowFailureEndsItLikeClosingAndSaysWhy) {
    struct Case {
        int code;
        const char* reason;
    };
    // 58 and 59 have reasons of their own. The last row shows the fallback: -1 is reported with
    // the same text as 57.
    const Case cases[] = {{58, "iv show failed - AdIsNotReady"},
                          {59, "iv show failed - AdIsReadyCannotShow"},
                          {57, "iv show failed - AdShowFailReal"},
                          {-1, "iv show failed - AdShowFailReal"}};
    ZRVSDKManager& sdk = StartedFacade();
    // The lines counted below are debug lines, which are written only while this switch is on.
    sdk.SetLogEnable(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The captured log grows over the whole test, so without this the exact counts of 1 would
        // fail from the second row on.
        log.clear();
        int ended = 0;
        // The slot is empty after each failure, so every row needs a request of its own.
        sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_SuccessReward, [&] { ++ended; });
        FromSdkThread([&] { interstitial->onShowFail(c.code, "no fill"); });
        MainThread::drain();
        EXPECT_EQ(ended, 1);
        EXPECT_EQ(log.count(LogSeverity::Info, "onShowFail"), 1);
        EXPECT_EQ(log.count(LogSeverity::Info, c.reason), 1);
    }
}

// Whether a slot is filled is decided at the drain and not on arrival: all five answers are queued
// although no callback was stored. A slot filled between the answer and the drain would therefore
// still be run.
TEST_F(PublisherAnswers, AnswersWithNothingPendingDoNothing) {
    FromSdkThread([&] {
        init->onInitFail();
        init->onPause();
        interstitial->onShowFail(58, "");
        reward->onReward("", 0, true);
        reward->onShowFail(57, "");
    });
    EXPECT_EQ(MainThread::pending(), 5);
    MainThread::drain();
    EXPECT_EQ(MainThread::pending(), 0);
    // An attempt to call an empty slot would show up here as a logged error or exception.
    EXPECT_EQ(log.count(LogSeverity::Error) + log.count(LogSeverity::Exception), 0);
}

// Both slots are filled on purpose, so an answer that wrongly ended a request would leave a label
// in ran or an entry in the queue. For the interstitial and the reward, onShowFail does end the
// request; for the banner it is only logged.
TEST_F(PublisherAnswers, TheOtherAnswersOnlyWriteDebugLines) {
    StaticOtherConfig::IsDebugLog = true;
    const auto banner = std::make_shared<Zorva::AndroidBannerADZRVAdCallback>();
    ZRVSDKCallback::mInterAdCallback = [&] { ran.push_back("interstitial"); };
    ZRVSDKCallback::mRewardCallback = [&](bool) { ran.push_back("reward"); };
    FromSdkThread([&] {
        interstitial->onShow();
        interstitial->onLoadFail(3, "x");
        reward->onClosed();
        reward->onLoadFail(4, "no fill");
        banner->onShowFail(5, "gone");
    });
    EXPECT_EQ(MainThread::pending(), 0);
    EXPECT_TRUE(ran.empty());
    EXPECT_TRUE(log.contains("AndroidRewardADZRVAdCallback onClosed"));
    EXPECT_TRUE(log.contains("AndroidRewardADZRVAdCallback onLoadFail, code : 4 , msg : no fill"));
    EXPECT_TRUE(log.contains("onShowFail, code : 5 , msg : gone"));
}

// The switch is read at each answer, so turning it on affects the very next one without making new
// proxies.
TEST_F(PublisherAnswers, DebugLinesFollowTheSwitch) {
    FromSdkThread([&] { reward->onReward("granted", 7, true); });
    EXPECT_FALSE(log.contains("onReward"));
    StaticOtherConfig::IsDebugLog = true;
    FromSdkThread([&] {
        reward->onReward("granted", 7, true);
        init->onInitSuccess();
    });
    // No drain has happened yet, so these lines are written on arrival, on the SDK's thread, ahead
    // of the callback they announce.
    EXPECT_TRUE(log.contains("onReward, msg : granted , code : 7 , isReward : True"));
    EXPECT_TRUE(log.contains("onInitSuccess in AndroidProxyCallback"));
}

// A slot is emptied after its callback returns, so a throw skips that step and the callback stays
// stored; another onClosed would run it again. The drain logs the exception and goes on to the
// reward entry behind it.
TEST_F(PublisherAnswers, ACallbackThatThrowsKeepsItsSlotAndTheQueueGoesOn) {
    ZRVSDKCallback::mInterAdCallback = [] { throw std::runtime_error("broken screen"); };
    ZRVSDKCallback::mRewardCallback = [&](bool) { ran.push_back("reward"); };
    FromSdkThread([&] {
        interstitial->onClosed();
        reward->onReward("", 0, true);
    });
    MainThread::drain();
    EXPECT_TRUE(log.contains("broken screen"));
    EXPECT_TRUE(ZRVSDKCallback::mInterAdCallback);
    EXPECT_EQ(ran, Strings{"reward"});
}

// Each answer is sent twice, and the second text, "again", must not be heard: the first call takes
// the callback out of its slot. Code 990001 reaches the callback as FirebaseOnlineParamGet_Succ.
// Since both run inside the answering call, nothing is queued and no drain is needed.
TEST_F(PublisherAnswers, CommonAndInstallSourceAnswersRunOnTheirOwnThreadOnce) {
    const auto common = std::make_shared<Zorva::AndroidZRVCommonCalllback>();
    const auto source = std::make_shared<Zorva::AndroidZRVUserSourceCalllback>();
    std::thread::id commonThread, sourceThread;
    std::string heard;
    ZRVSDKCallback::SetZRVCommonCallback([&](Zorva::CommonCallbackCode code, const std::string& msg) {
        commonThread = std::this_thread::get_id();
        heard += Zorva::EnumName(code) + ":" + msg + " ";
    });
    ZRVSDKCallback::SetZRVUserSourceCallback([&](bool organic, const std::string& userSource) {
        sourceThread = std::this_thread::get_id();
        heard += (organic ? "organic:" : "paid:") + userSource + " ";
    });
    FromSdkThread([&] {
        common->onCall(990001, "params");
        common->onCall(990002, "again");
        source->onResult(true, "store");
        source->onResult(false, "again");
    });
    EXPECT_EQ(heard, "FirebaseOnlineParamGet_Succ:params organic:store ");
    EXPECT_NE(commonThread, std::this_thread::get_id());
    EXPECT_NE(sourceThread, std::this_thread::get_id());
    EXPECT_EQ(MainThread::pending(), 0);
    EXPECT_FALSE(ZRVSDKCallback::mZRVCommonCallback.IsPending());
    EXPECT_FALSE(ZRVSDKCallback::mZRVUserSourceCallback.IsPending());
}

// The number is passed on even when it matches no member, so a callback that switches over the
// code needs a default branch. EnumName then falls back to the digits, here "42".
TEST_F(PublisherAnswers, ACommonCodeNoMemberHasStillReachesTheCallback) {
    const auto common = std::make_shared<Zorva::AndroidZRVCommonCalllback>();
    std::string heard;
    ZRVSDKCallback::SetZRVCommonCallback(
        [&](Zorva::CommonCallbackCode code, const std::string&) { heard = Zorva::EnumName(code); });
    FromSdkThread([&] { common->onCall(42, ""); });
    EXPECT_EQ(heard, "42");
}

// Many SDK threads answering while the game stores again: every stored callback runs at most once.
TEST_F(PublisherAnswers, TheGuardedSlotsHoldUnderRacingAnswers) {
    const auto common = std::make_shared<Zorva::AndroidZRVCommonCalllback>();
    // The callbacks run on the SDK threads, possibly several at a time, so the counter has to be
    // atomic.
    std::atomic<int> runs{0};
    constexpr int kStores = 200;
    std::atomic<bool> storing{true};
    std::vector<std::thread> sdkThreads;
    for (int t = 0; t < 4; ++t) {
        sdkThreads.emplace_back([&] {
            while (storing) common->onCall(990001, "");
            // This call comes after the thread has seen storing turn false, and so after the last
            // store. It guarantees that the final callback is taken even if the loop never met it.
            common->onCall(990001, "");
        });
    }
    for (int i = 0; i < kStores; ++i) {
        // Storing over a callback that has not run drops it unheard. That is why the run count is
        // bounded by kStores and not equal to it.
        ZRVSDKCallback::SetZRVCommonCallback([&](Zorva::CommonCallbackCode, const std::string&) { ++runs; });
    }
    // This must come before the joins, since the threads loop until they see it.
    storing = false;
    for (auto& t : sdkThreads) t.join();
    EXPECT_GE(runs.load(), 1);
    EXPECT_LE(runs.load(), kStores);
    EXPECT_FALSE(ZRVSDKCallback::mZRVCommonCallback.IsPending());
}
