// The SDK demo screen as shipped: its scene starts the SDK once with the debug lines on, and each of its
// buttons, pressed through the real input path, makes its one facade request.
#include <string>
#include <vector>

#include "platform/engine/TestClock.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Testing.h"
#include "publisher/StaticOtherConfig.h"
#include "tests/publisher/PublisherTest.h"

using namespace publisher_test;
using Strings = std::vector<std::string>;
namespace ui_testing = platform::ui::testing;

// Loads the demo scene for each test, clicks its buttons and compares the requests recorded by the
// bridge, and the lines in the log, with the expected ones. SetUp leaves the request from the
// scene's own start waiting in the bridge, so a test either reads it first or lets Press discard
// it. Press empties both recorders before it clicks, which ties its result to that one button. For
// the SDK's answers, tests call the static ZRVSDKCallback slots directly and then read the log.
class SdkDemoScreen : public PublisherTest {
protected:
    void SetUp() override {
        PublisherTest::SetUp();
        platform::registerSceneFiles();
        // The load is asynchronous: this only asks for the scene, and the run below lets it
        // finish, so a press before that run would come too early.
        platform::SceneLoader::loadAdditiveAsync("ZorvaSDKDemo");
        world.run(0.1);  // loaded, and its first frame has run
    }

    // The button's press, and what it made the facade send.
    Strings Press(const std::string& button) {
        // Discards what is already waiting, such as "init" from the scene's start, so the list
        // returned below holds only what this click caused.
        bridge->Take();
        // Opening the scene already logs the SetLogEnable line, so without this clear that
        // button's row could pass on the old line.
        log.clear();
        // A failed click does not stop the test, and it returns an empty list just like a button
        // that sends nothing; this check tells the two apart.
        EXPECT_TRUE(ui_testing::click("Canvas/Buttons/" + button)) << button;
        return bridge->Take();
    }
};

TEST_F(SdkDemoScreen, OpeningItStartsTheSdkOnceWithItsDebugLinesOn) {
    EXPECT_TRUE(StaticOtherConfig::IsDebugLog);
    // The whole list is compared, so a second "init" would fail here as well as a missing one.
    EXPECT_EQ(bridge->Take(), Strings{"init"});
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] SetLogEnable btn click"));
    // An assertion, because the next line calls the slot and needs it filled.
    ASSERT_TRUE(Zorva::ZRVSDKCallback::mInitCallback);
    Zorva::ZRVSDKCallback::mInitCallback();
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] init callback"));

    // The scene's start has already made the init request, so this button sends nothing more and
    // only logs.
    EXPECT_TRUE(Press("Init").empty());
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] OnButton_Init click, InitSDK auto Callfirst"));
}

// Every button of the screen, with the request it sends (the names are those of the Java methods).
TEST_F(SdkDemoScreen, EachButtonMakesItsRequest) {
    // IsReadyIV expects True and IsReadyRV expects False, so the two rows cannot both pass on one
    // shared answer.
    bridge->rewardReady = false;
    const struct {
        const char* button;
        Strings sent;
        const char* logLine;
    } cases[] = {
        {"SetLogEnable", {}, "[ZorvaSDKDemo] SetLogEnable btn click"},
        {"ShowInterstitialAd",
         {"showInterstitialAd(IV_Retry, 0)"},
         "[ZorvaSDKDemo] OnButton_ShowInterstitialAd click"},
        {"ShowRewardAd",
         {"showRewardAd(RV_GetDoubleCoin, -1)"},
         "[ZorvaSDKDemo] OnButton_ShowRewardAd click"},
        {"IsReadyIV", {"isInterstitialAdReady()"}, "[ZorvaSDKDemo] isReadyIV : True"},
        {"IsReadyRV", {"isRewardAdReady()"}, "[ZorvaSDKDemo] isReadyRV : False"},
        {"ShowBanner", {"showBannerAd(BannerCenterBottomAlign)"}, "[ZorvaSDKDemo] OnButton_ShowBanner click"},
        {"HideBanner", {"hideBannerAd()"}, "[ZorvaSDKDemo] OnButton_HideBanner click"},
        {"LevelStart", {"levelStart(1)"}, "[ZorvaSDKDemo] OnButton_LevelStart click"},
        {"LevelSucc", {"levelEnd(1, 0)"}, "[ZorvaSDKDemo] OnButton_LevelSucc click"},
        {"LevelFailed", {"levelEnd(2, 1)"}, "[ZorvaSDKDemo] OnButton_LevelFailed click"},
        {"LevelRetry", {"levelEnd(3, 2)"}, "[ZorvaSDKDemo] OnButton_LevelRetry click"},
        {"LevelBack", {"levelEnd(S_1, 3)"}, "[ZorvaSDKDemo] OnButton_LevelBack click"},
        {"LogEvent",
         {"onEvent(logEvent01)", "onEvent(logEvent02, key02, value02)",
          "onEvent(logEvent03, key03-1, value03-1, key03-2, value03-2)",
          "onEvent(logEvent04, {DicKey04=DicKey04})"},
         "[ZorvaSDKDemo] OnButton_LogEventClick click"},
        {"GetConfigInt", {"getConfigInt(RemoveAdsShowCount, 4)"}, "online int value : 4"},
        {"GetConfigStr",
         {"getConfigString(LevelList, \"1,78,72,70,64,65,4,66\")"},
         "online string value : 1,78,72,70,64,65,4,66"},
        {"GetConfigBool", {"getConfigBool(HasBlock, False)"}, "online bool value : False"},
        {"OpenPrivacyUrl", {"openPrivacy()"}, "[ZorvaSDKDemo] OnButton_OpenPrivacyUrl click"},
        {"OpenUserTerm", {"openAgreement()"}, "[ZorvaSDKDemo] OnButton_OpenUserTermBtn click"},
        {"OpenMoreGame", {"moreGames()"}, "[ZorvaSDKDemo] OnButton_OpenMoreGame click"},
        {"Review", {"review()"}, "[ZorvaSDKDemo] OnButton_ReviewBtn click"},
        {"SetGameFocusListener", {}, "[ZorvaSDKDemo] OnButton_SetGameFocusListener click"},
        {"OpenLocalPush", {}, "[ZorvaSDKDemo] OpenLocalPush click"},
        {"UserSource", {"getUserSource(proxy)"}, "[ZorvaSDKDemo] Set UserSource Click, call before init"},
        {"CommonCallback", {"setZrvCallback(proxy)"}, "[ZorvaSDKDemo] Set commonCallback Click"},
        {"GetChannel", {"getChannel()", "getChannel()"}, "channel : None"},
    };
    // All rows run in order on one loaded scene. An empty list means that the button may only log.
    // The second levelEnd argument tells the outcomes apart: 0 for LevelSucc, 1 for LevelFailed, 2
    // for LevelRetry and 3 for LevelBack.
    for (const auto& c : cases) {
        EXPECT_EQ(Press(c.button), c.sent) << c.button;
        EXPECT_TRUE(log.contains(c.logLine)) << c.button;
    }
}

// Each press clears the log, so the lines of one callback have to be checked before the next
// button is pressed.
TEST_F(SdkDemoScreen, ItsCallbacksLogWhatTheSdkAnswered) {
    using Zorva::ZRVSDKCallback;
    Press("ShowInterstitialAd");
    ZRVSDKCallback::mInterAdCallback();
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] IVCallback"));

    Press("ShowRewardAd");
    ZRVSDKCallback::mRewardCallback(true);
    ZRVSDKCallback::mRewardShowFailedCallback();
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] Reward result：True"));
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] Reward ads show failed"));

    Press("SetGameFocusListener");
    // False takes the pause path and true, below, the resume path; the listener stays in place
    // between the two calls.
    ZRVSDKCallback::mGameFocusCallback(false);
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] OnButton_SetGameFocusListener false flg"));
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] pause game callback"));
    ZRVSDKCallback::mGameFocusCallback(true);
    EXPECT_TRUE(log.contains("[ZorvaSDKDemo] resume game callback"));
}
