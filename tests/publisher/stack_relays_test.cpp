// The native advertisement relays: each on its own "AdObject", native messages by name running their
// actions, the install-source answer, and the native placeholder that shows nothing while none is ready.
#include <string>
#include <vector>

#include "platform/assets/NamedMessage.h"
#include "publisher/NativeAd.h"
#include "publisher/StaticOtherConfig.h"
#include "publisher/ZRAndroidAdManager.h"
#include "publisher/ZRUniversalFunc.h"
#include "publisher/ZRiOSAdManager.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using platform::LogSeverity;

// Drives the native advertisement relays the way the platform side does, by message name or static
// hook, and checks which handlers run and what is logged. The relays are reached through Instance,
// which keeps returning the same object, so handlers set on it are still there when a later
// message or hook arrives. The native placeholder differs: it has an instance only after a
// component has been placed.
class StackRelays : public EngineSideTest {};

TEST_F(StackRelays, EachRelayHasAnAdObjectOfItsOwnThatOutlivesSceneLoads) {
    ZRiOSAdManager* ios = ZRiOSAdManager::Instance();
    ZRAndroidAdManager* android = ZRAndroidAdManager::Instance();
    ASSERT_NE(ios, nullptr);
    ASSERT_NE(android, nullptr);
    // Both objects are called "AdObject", so the name alone does not tell them apart; tests
    // address a relay through its own object.
    EXPECT_NE(&ios->object(), &android->object());
    EXPECT_EQ(ios->object().name(), "AdObject");
    EXPECT_EQ(android->object().name(), "AdObject");
    EXPECT_EQ(ios->object().scene(), platform::SceneLoader::persistentScene());
    EXPECT_EQ(ZRiOSAdManager::Instance(), ios);
    EXPECT_FALSE(android->IsReadyVideo("unit"));
    // The reward state is text, "False", not a bool.
    EXPECT_EQ(android->isReward, "False");
}

TEST_F(StackRelays, ANativeMessageRunsItsActionAndOneWithoutHandlersDoesNothing) {
    std::vector<std::string> heard;
    ZRUniversalFunc::onSetRewardListener_onRewardedVideoAdClosed.add(
        [&](const std::string& isReward) { heard.push_back("closed " + isReward); });
    ZRUniversalFunc::onSetInterstitialListener_onAdLoaded.add([&] { heard.push_back("iv loaded"); });
    StaticOtherConfig::IsDebugLog = true;
    platform::Object& adObject = ZRiOSAdManager::Instance()->object();

    EXPECT_TRUE(platform::sendNamedMessage(adObject, "ZRVideoAdPlayClosed", std::string("True")));
    EXPECT_TRUE(platform::sendNamedMessage(adObject, "ZRInterstitialAdLoad", std::string("unit-1")));
    // Nothing is added for banners here, yet the message is still accepted: it returns true, adds
    // nothing to the heard list and logs no warning or error.
    EXPECT_TRUE(platform::sendNamedMessage(adObject, "ZRBannerAdLoad", std::string("")));
    EXPECT_EQ(heard, (std::vector<std::string>{"closed True", "iv loaded"}));
    EXPECT_TRUE(log.contains("ZRInterstitialAdLoad, obj : unit-1"));
    EXPECT_EQ(log.count(LogSeverity::Error) + log.count(LogSeverity::Warning), 0);
}

TEST_F(StackRelays, TheInstallSourceAnswerIsOrganicOnlyForZero) {
    ZRiOSAdManager& relay = *ZRiOSAdManager::Instance();
    // No callback is set yet, so the answer is only logged.
    relay.onUserSource("0");
    EXPECT_TRUE(log.contains("onUserSource : 0"));
    EXPECT_TRUE(log.contains("callback is empty empty empyt"));

    std::vector<std::pair<bool, std::string>> answers;
    relay.m_userSourceCallback = [&](bool organic, const std::string& source) {
        answers.emplace_back(organic, source);
    };
    // Only the exact text "0" counts as organic; the empty answer and even the word "organic" do
    // not. The source text is empty in all four.
    for (const char* answer : {"0", "1", "", "organic"}) relay.onUserSource(answer);
    EXPECT_EQ(answers,
              (std::vector<std::pair<bool, std::string>>{{true, ""}, {false, ""}, {false, ""}, {false, ""}}));
    EXPECT_EQ(log.count(LogSeverity::Info, "callback is not empyt"), 4);
}

TEST_F(StackRelays, ThePlayTimeCheckHookRunsItsHandlers) {
    int passed = 0;
    ZRiOSAdManager::Instance()->onAntiSuccessHander.add([&] { ++passed; });
    ZRiOSAdManager::antiSuccessHandle();
    ZRiOSAdManager::Instance()->AntiSuccessCallback();
    // The static hook and the instance method both run the same handler list, one run each.
    EXPECT_EQ(passed, 2);
}

TEST_F(StackRelays, TheNativePlaceholderShowsNothingWhileNoneIsReady) {
    // Asking for the instance does not create one: it returns null and logs an error.
    EXPECT_EQ(Zorva::NativeAd::Instance(), nullptr);
    EXPECT_EQ(log.count(LogSeverity::Error, "[Error] s_instance == null"), 1);

    Zorva::NativeAd::ResetMeasure();
    platform::Object* placed = platform::Object::create("NativeSlot");
    placed->addComponent<platform::ui::RectTransform>();
    Zorva::NativeAd* native = placed->addComponent<Zorva::NativeAd>();
    EXPECT_EQ(Zorva::NativeAd::Instance(), native);
    StaticOtherConfig::IsDebugLog = true;
    native->ShowNativeAd();
    // Debug lines are on, and the placeholder still stops before this line because no
    // advertisement is ready.
    EXPECT_FALSE(log.contains("ShowNative()"));
}
