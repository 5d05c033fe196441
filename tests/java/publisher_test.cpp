// The publisher SDK stand-in driven the way the game drives it: requests on the main thread, answers on
// Java threads, handed to the main-thread queue.
#include <condition_variable>
#include <mutex>

#include "platform/java/Proxy.h"
#include "tests/java/JavaTest.h"

using namespace java_test;
using jni::NullableString;
using jni::Proxy;
using jni::ProxyArgs;
using platform::MainThread;

class JavaPublisher : public JavaTest {};

TEST_F(JavaPublisher, RewardAnswerReachesTheGameThroughTheQueue) {
    const jni::Object zrv = sdk();
    ASSERT_FALSE(zrv.isNull());
    // Three states are needed: empty means that no answer has run yet, which a plain bool could
    // not tell from a refused reward.
    std::optional<bool> rewarded;
    const auto callback = std::make_shared<Proxy>("com.zorva.zrv.idal.IZRVRewardADCallback");
    callback->on("onReward", [&](const ProxyArgs& args) {
        // The flag is the third argument, index 2, matching the true in fireReward("ok", 0, true).
        // It is read here and copied into the queued task, so the task does not touch args after
        // the handler has returned.
        const bool granted = args.boolean(2);
        MainThread::enqueue([&rewarded, granted] { rewarded = granted; });
    });
    // Registration has to come before the answer is fired; with no callback registered, fireReward
    // returns false and nothing is delivered.
    ASSERT_TRUE(jni::call<void>(zrv, "setRewardAdCallback", callback).ok());
    ASSERT_TRUE(jni::call<void>(zrv, "showRewardAd", "revive", -1).ok());

    ASSERT_TRUE(jni::callStatic<bool>(control(), "fireReward", "ok", 0, true).value());
    EXPECT_EQ(rewarded, std::nullopt);  // not before the frame drains the queue
    // Exactly one task is waiting as soon as fireReward returns, so the handler has already run by
    // then and only the hand-over to the main thread is left.
    EXPECT_EQ(MainThread::pending(), 1);
    MainThread::drain();
    EXPECT_EQ(rewarded, true);
    EXPECT_NE(callLog().find("ZRVProxyJava.showRewardAd(\"revive\", -1)\n"), std::string::npos) << callLog();
}

TEST_F(JavaPublisher, EveryCallIsRecordedWithItsArguments) {
    const jni::Object zrv = sdk();
    const auto init = std::make_shared<Proxy>("com.zorva.zrv.idal.IZRVProxyCallback");
    const auto map = jni::newHashMap({{"level", "3"}, {"mode", "hard"}});
    ASSERT_TRUE(map.ok());
    ASSERT_TRUE(jni::call<void>(zrv, "init", init).ok());
    ASSERT_TRUE(jni::call<void>(zrv, "onEvent", "win", "level", "3").ok());
    ASSERT_TRUE(jni::call<void>(zrv, "onEvent", "win", map.value()).ok());
    // The width is spelled out because the bridge sees the C++ type of the argument; a bare 110
    // would go as an int.
    ASSERT_TRUE(jni::call<void>(zrv, "shake", std::int64_t{110}).ok());
    ASSERT_TRUE(jni::call<void>(zrv, "showInterstitialAd", "level_end", 1).ok());
    // The whole log is compared, so an extra, missing or reordered call fails the test. The first
    // line comes from sdk() fetching the singleton. Text is logged in quotes, numbers without
    // them, and a proxy by the name of its interface.
    EXPECT_EQ(callLog(),
              "ZRVProxyJava.getInstance()\n"
              "ZRVProxyJava.init(NativeProxy[com.zorva.zrv.idal.IZRVProxyCallback])\n"
              "ZRVProxyJava.onEvent(\"win\", \"level\", \"3\")\n"
              "ZRVProxyJava.onEvent(\"win\", {level=3, mode=hard})\n"
              "ZRVProxyJava.shake(110)\n"
              "ZRVProxyJava.showInterstitialAd(\"level_end\", 1)\n");
}

TEST_F(JavaPublisher, RemoteValuesAndANullChannel) {
    const jni::Object zrv = sdk();
    const jni::Class c = control();
    ASSERT_TRUE(jni::callStatic<void>(c, "setConfig", "cap", "25").ok());
    // "cap" was stored as the text "25" and comes back as the number 25; the default 5 counts only
    // for a key that was never set, as on the next line.
    EXPECT_EQ(jni::call<std::int32_t>(zrv, "getConfigInt", "cap", 5).value(), 25);
    EXPECT_EQ(jni::call<std::int32_t>(zrv, "getConfigInt", "unknown", 5).value(), 5);
    EXPECT_EQ(jni::call<NullableString>(zrv, "getConfigString", "unknown", "dflt").value(), "dflt");
    EXPECT_TRUE(jni::call<bool>(zrv, "getConfigBool", "unknown", true).value());
    // An empty NullableString crosses the bridge as a Java null.
    ASSERT_TRUE(jni::callStatic<void>(c, "setChannel", NullableString()).ok());
    const auto channel = jni::call<NullableString>(zrv, "getChannel");
    // Success is checked before the value because a failed call also gives nullopt; only ok()
    // tells a null channel from an error.
    ASSERT_TRUE(channel.ok());
    EXPECT_EQ(channel.value(), std::nullopt);
}

TEST_F(JavaPublisher, ThrowingSdkMethodGivesAnErrorAndTheNeutralValue) {
    // Only isRewardAdReady is made to throw, so sdk() below can still fetch the singleton.
    ASSERT_TRUE(jni::callStatic<void>(standIn("com.meadowraid.standin.CallLog"), "throwOn",
                                      "ZRVProxyJava.isRewardAdReady")
                    .ok());
    const auto ready = jni::call<bool>(sdk(), "isRewardAdReady");
    ASSERT_FALSE(ready.ok());
    // value() may be read on a failed result too, and gives false for a bool.
    EXPECT_FALSE(ready.value());
    // The message holds the text of the Java exception, while describe() also gives the stack
    // frame where it was thrown.
    EXPECT_NE(ready.error().message.find("stand-in failure in ZRVProxyJava.isRewardAdReady"),
              std::string::npos);
    EXPECT_NE(ready.error().describe().find("at com.zorva.zrv.ZRVProxyJava.isRewardAdReady"),
              std::string::npos);
}

TEST_F(JavaPublisher, MissingSingletonCanBePlayed) {
    ASSERT_TRUE(jni::callStatic<void>(standIn("com.meadowraid.standin.CallLog"), "throwOn",
                                      "ZRVProxyJava.getInstance")
                    .ok());
    // getInstance is called directly instead of through sdk(), so that the test can look at the
    // failed result itself.
    const auto instance = jni::callStatic<jni::Object>(standIn("com.zorva.zrv.ZRVProxyJava"), "getInstance");
    EXPECT_FALSE(instance.ok());
    EXPECT_TRUE(instance.value().isNull());
}

TEST_F(JavaPublisher, AnswersWithoutARegisteredCallbackAreNotDelivered) {
    const jni::Class c = control();
    // The returned bool says whether a callback took the answer; the same call returns true in the
    // reward test, where one is registered.
    EXPECT_FALSE(jni::callStatic<bool>(c, "fireReward", "ok", 0, true).value());
    EXPECT_FALSE(jni::callStatic<bool>(c, "fireAdAnswer", "interstitial", "onClosed").value());
    EXPECT_FALSE(jni::callStatic<bool>(c, "fireInitAnswer", "onInitSuccess").value());
    EXPECT_EQ(MainThread::pending(), 0);
}

TEST_F(JavaPublisher, InterstitialShowFailureCarriesItsCode) {
    const auto callback = std::make_shared<Proxy>("com.zorva.zrv.idal.IZRVAdCallback");
    std::vector<std::string> heard;
    // Index 0 is the code and index 1 the text, so 58 and "not ready" are noted as "58 not ready".
    // A null text would show up as "?".
    callback->on("onShowFail", [&](const ProxyArgs& a) {
        heard.push_back(std::to_string(a.integer(0)) + " " + a.string(1).value_or("?"));
    });
    callback->on("onClosed", [&](const ProxyArgs&) { heard.push_back("closed"); });
    // The method is looked up by this string at run time, so it must match the Java spelling
    // letter for letter.
    ASSERT_TRUE(jni::call<void>(sdk(), "setInterstitalAdCallback", callback).ok());
    const jni::Class c = control();
    EXPECT_TRUE(
        jni::callStatic<bool>(c, "fireAdFailure", "interstitial", "onShowFail", 58, "not ready").value());
    EXPECT_TRUE(jni::callStatic<bool>(c, "fireAdAnswer", "interstitial", "onClosed").value());
    // The handlers write to the list directly, without the queue, so this comparison relies on
    // both having run by the time the fire calls return.
    EXPECT_EQ(heard, (std::vector<std::string>{"58 not ready", "closed"}));
}

// Auto-answer mode answers on the SDK's timer thread; the test waits for the answer's arrival, not for
// any length of time (the bound only keeps a broken build from hanging).
TEST_F(JavaPublisher, AutoAnswerModeAnswersEachOutcome) {
    struct Case {
        const char* outcome;
        const char* expected;
    };
    const Case cases[] = {
        {"reward", "show reward:true closed"}, {"noreward", "show reward:false closed"}, {"fail", "fail:59"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        std::mutex mutex;
        std::condition_variable done;
        std::string heard;
        // Joins the events with spaces, so "show", "reward:true" and "closed" become "show
        // reward:true closed". The lock is needed because the handlers run on another thread than
        // the test. Only an event that ends a showing wakes the test, and it does so with the lock
        // held, so the test cannot go on and destroy the condition variable during the
        // notification.
        const auto note = [&](std::string what, bool last) {
            std::lock_guard lock(mutex);
            heard += (heard.empty() ? "" : " ") + what;
            if (last) done.notify_all();
        };
        const auto callback = std::make_shared<Proxy>("com.zorva.zrv.idal.IZRVRewardADCallback");
        callback->on("onShow", [&](const ProxyArgs&) { note("show", false); });
        callback->on("onReward",
                     [&](const ProxyArgs& a) { note(a.boolean(2) ? "reward:true" : "reward:false", false); });
        callback->on("onClosed", [&](const ProxyArgs&) { note("closed", true); });
        callback->on("onShowFail",
                     [&](const ProxyArgs& a) { note("fail:" + std::to_string(a.integer(0)), true); });
        // The outcome must be set before the ad is shown. The 59 is the code that the "fail" case
        // reports, hence "fail:59"; the other two cases do not show it.
        ASSERT_TRUE(jni::callStatic<void>(control(), "setAutoAnswer", c.outcome, 0, 59).ok());
        // A new callback replaces the last one in each round, since the handlers refer to locals
        // that end with the round.
        ASSERT_TRUE(jni::call<void>(sdk(), "setRewardAdCallback", callback).ok());
        ASSERT_TRUE(jni::call<void>(sdk(), "showRewardAd", "shop", -1).ok());
        std::unique_lock lock(mutex);
        // The condition is tested before any waiting, so an answer that came before the lock was
        // taken is not missed. A wrong sequence never meets it: the wait then runs out and the
        // events heard so far are printed.
        ASSERT_TRUE(done.wait_for(lock, std::chrono::seconds(20), [&] { return heard == c.expected; }))
            << heard;
    }
}
