// The facade against a recording bridge: the switches, what each request sends, the one-shot slots seen
// from the request side, the remote-value defaults and the channel.
#include <optional>
#include <string>
#include <vector>

#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Application.h"
#include "platform/scene/Search.h"
#include "publisher/ZRVSDKNative.h"
#include "tests/publisher/PublisherTest.h"

using namespace publisher_test;
using platform::LogSeverity;
using Zorva::ZRVSDKCallback;
using Strings = std::vector<std::string>;

// Most tests here begin with StartedFacade(), which returns a facade already initialised and with
// its init request no longer in the bridge's record, so the first Take() shows only what the test
// itself caused. Tests about creation, or about the time before InitSDK, call Instance()
// themselves. Take() hands over the record and starts a new one.
class PublisherFacade : public PublisherTest {};

// The second call returns the same pointer, so any caller may use Instance() without keeping the
// result. Both advertisement switches start off, which means advertisements are asked for unless
// content or code says otherwise.
TEST_F(PublisherFacade, IsMadeOnFirstUseOnAHiddenObjectThatOutlivesSceneLoads) {
    ZRVSDKManager* sdk = ZRVSDKManager::Instance();
    ASSERT_NE(sdk, nullptr);
    EXPECT_EQ(ZRVSDKManager::Instance(), sdk);
    EXPECT_EQ(sdk->object().name(), "ZRVSDKManager");
    EXPECT_TRUE(sdk->object().hidden());
    // Living outside the first scene is what keeps the object when that scene is replaced.
    EXPECT_NE(sdk->object().scene(), world.firstScene());
    EXPECT_FALSE(sdk->IsNoAllAD);
    EXPECT_FALSE(sdk->IsNoInterstitialAD);
}

// Instance() looks for an existing component before it makes one, so settings placed in a scene
// are honoured. The object is neither moved nor hidden: it stays in the first scene and shares
// that scene's life.
TEST_F(PublisherFacade, OneAlreadyInASceneIsUsedAsItIs) {
    platform::Object* placed = platform::Object::create("Placed");
    ZRVSDKManager* inScene = placed->addComponent<ZRVSDKManager>();
    inScene->IsNoAllAD = true;
    EXPECT_EQ(ZRVSDKManager::Instance(), inScene);
    EXPECT_EQ(placed->scene(), world.firstScene());

    // Its implementation was made at its creation, so requests work at once.
    bool rewarded = false;
    // InitSDK was not called. With IsNoAllAD on, the callback runs inside this call and is told
    // true.
    inScene->ShowRewardAd(ZRVRVPositionName::RV_Get_Coin, [&](bool granted) { rewarded = granted; });
    EXPECT_TRUE(rewarded);
}

// The JSON keys must match the registered field names, which are the member names. Renaming either
// switch would cut it off from existing content.
TEST_F(PublisherFacade, TheSwitchesAreSetInContent) {
    const platform::TypeInfo* type = platform::TypeRegistry::find("ZRVSDKManager");
    ASSERT_NE(type, nullptr);
    ZRVSDKManager* placed = platform::Object::create("Placed")->addComponent<ZRVSDKManager>();
    platform::ContentReader reader("Scenes/Test.json");
    const auto fields = reader.parse(R"({"IsNoAllAD": true, "IsNoInterstitialAD": true})");
    ASSERT_TRUE(fields);
    EXPECT_TRUE(type->readFields(platform::fieldOwner(*placed), *fields, reader));
    EXPECT_TRUE(placed->IsNoAllAD);
    EXPECT_TRUE(placed->IsNoInterstitialAD);
}

// The instance is found again after its object is gone, so a stale pointer must not be returned.
// The check counts components and does not compare with first, because a new object may be given
// the old address.
TEST_F(PublisherFacade, ADestroyedFacadeIsReplacedOnTheNextUse) {
    ZRVSDKManager* first = ZRVSDKManager::Instance();
    platform::destroy(&first->object());
    // The destruction takes effect in this step; until then the old component could still be
    // found.
    world.step();
    ZRVSDKManager* second = ZRVSDKManager::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(platform::findAll<ZRVSDKManager>().size(), 1u);
}

// InitSDK stores the callback and sends one request. The callback is not run by the call itself:
// it waits in its slot for the SDK's success answer, which this bridge never gives of its own
// accord.
TEST_F(PublisherFacade, InitStartsTheBridgeWithTheCallbackAndAsksNothingElse) {
    bool initialised = false;
    ZRVSDKManager::Instance()->InitSDK([&] { initialised = true; });
    EXPECT_EQ(bridge->Take(), Strings{"init"});
    ASSERT_TRUE(ZRVSDKCallback::mInitCallback);
    EXPECT_FALSE(initialised);
}

// The switches decide, per kind of advertisement, whether the SDK is asked or the callback runs at once.
TEST_F(PublisherFacade, AdvertisementSwitches) {
    struct Case {
        bool noAll, noInterstitial;
        bool interstitialAsked, rewardAsked;
    };
    // IsNoAllAD stops both kinds, while IsNoInterstitialAD leaves rewards alone. In the third row
    // the interstitial callback runs at once and the reward request still goes out.
    const Case cases[] = {
        {false, false, true, true},
        {true, false, false, false},
        {false, true, false, true},
        {true, true, false, false},
    };
    ZRVSDKManager& sdk = StartedFacade();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "IsNoAllAD " << c.noAll << ", IsNoInterstitialAD " << c.noInterstitial);
        sdk.IsNoAllAD = c.noAll;
        sdk.IsNoInterstitialAD = c.noInterstitial;
        int closed = 0;
        // An optional keeps "not called yet" apart from "called with false", which a plain bool
        // would mix up.
        std::optional<bool> rewarded;
        sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_Fail, [&] { ++closed; });
        sdk.ShowRewardAd(ZRVRVPositionName::RV_Get_Revive, [&](bool granted) { rewarded = granted; });

        Strings expected;
        // The 0 and the -1 are what a caller gets without naming a rule set or an item count.
        if (c.interstitialAsked) expected.push_back("showInterstitialAd(IV_Fail, 0)");
        if (c.rewardAsked) expected.push_back("showRewardAd(RV_Get_Revive, -1)");
        EXPECT_EQ(bridge->Take(), expected);
        EXPECT_EQ(closed, c.interstitialAsked ? 0 : 1);
        // A switched-off reward counts as granted, so a player is not denied it because
        // advertisements are off.
        EXPECT_EQ(rewarded, c.rewardAsked ? std::nullopt : std::optional<bool>(true));
        // A callback is stored only when the SDK is asked. One that has already run must not be
        // left for a later answer to run again.
        EXPECT_EQ(static_cast<bool>(ZRVSDKCallback::mInterAdCallback), c.interstitialAsked);
        EXPECT_EQ(static_cast<bool>(ZRVSDKCallback::mRewardCallback), c.rewardAsked);
        // The stored lambdas refer to closed and rewarded of this pass, which end with it.
        // Clearing the slots also lets the next row tell whether it filled them itself.
        ZRVSDKCallback::mInterAdCallback = nullptr;
        ZRVSDKCallback::mRewardCallback = nullptr;
    }
}

// Callbacks are optional, so the path that answers at once has to check for an empty one before
// calling it.
TEST_F(PublisherFacade, SwitchedOffRequestsWithoutCallbacksDoNothing) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.IsNoAllAD = true;
    sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_Success);
    sdk.ShowRewardAd(ZRVRVPositionName::RV_Get_Skip);
    EXPECT_TRUE(bridge->Take().empty());
}

// Neither switch is consulted here, so a game with advertisements off may still be told that one
// is ready. The two answers differ because only the reward answer was scripted to false, which
// shows the queries are not mixed up.
TEST_F(PublisherFacade, ReadinessIsAskedWhateverTheSwitches) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.IsNoAllAD = true;
    sdk.IsNoInterstitialAD = true;
    bridge->rewardReady = false;
    EXPECT_FALSE(sdk.IsReadyRewardAd());
    EXPECT_TRUE(sdk.IsReadyInterstitialAd());
    EXPECT_EQ(bridge->Take(), (Strings{"isRewardAdReady()", "isInterstitialAdReady()"}));
}

// There is one slot per kind and no queue of requests, so a caller whose request is overtaken
// never hears back. The reward request replaces its result and failure callbacks together, and a
// pair is never mixed from two requests.
TEST_F(PublisherFacade, ANewRequestReplacesThePendingCallbacksWithoutRunningThem) {
    ZRVSDKManager& sdk = StartedFacade();
    Strings ran;
    sdk.ShowRewardAd(
        ZRVRVPositionName::RV_GetKey, [&](bool) { ran.push_back("first reward"); },
        [&] { ran.push_back("first failure"); });
    sdk.ShowRewardAd(
        ZRVRVPositionName::RV_GetReward, [&](bool) { ran.push_back("second reward"); },
        [&] { ran.push_back("second failure"); });
    sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_SuccessKey, [&] { ran.push_back("interstitial"); });
    sdk.ShowInterstitialAd(ZRVIVAdPositionName::IV_SuccessGem);  // no callback: the slot is emptied
    EXPECT_TRUE(ran.empty());
    EXPECT_FALSE(ZRVSDKCallback::mInterAdCallback);

    // Calling the slots directly stands in for the SDK's answers and shows whose callbacks they
    // hold.
    ZRVSDKCallback::mRewardCallback(true);
    ZRVSDKCallback::mRewardShowFailedCallback();
    EXPECT_EQ(ran, (Strings{"second reward", "second failure"}));
    // Replacing a callback does not hold back a request: all four still reach the SDK.
    EXPECT_EQ(bridge->Take(),
              (Strings{"showRewardAd(RV_GetKey, -1)", "showRewardAd(RV_GetReward, -1)",
                       "showInterstitialAd(IV_SuccessKey, 0)", "showInterstitialAd(IV_SuccessGem, 0)"}));
}

// IV2 is sent as 1, whereas the position is sent by name. Reordering IVADType would change what
// the SDK receives.
TEST_F(PublisherFacade, TheInterstitialRuleSetTravelsAsItsNumber) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.ShowInterstitialAd(ZRVIVAdPositionName::Game_Autoiv, nullptr, Zorva::IVADType::IV2);
    EXPECT_EQ(bridge->Take(), Strings{"showInterstitialAd(Game_Autoiv, 1)"});
}

// A level given as a number or as text reaches the bridge as the same text, so 12 and "12" are one
// level to the SDK. The stage result goes as its number: StageFail is 1 and StageSucc is 0.
TEST_F(PublisherFacade, LevelReportsAndTheGamesOtherRequests) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.LevelStart(12);
    sdk.LevelStart("bonus");
    EXPECT_TRUE(sdk.LevelEnd(12, Zorva::StageResult::StageFail));
    EXPECT_TRUE(sdk.LevelEnd("7", Zorva::StageResult::StageSucc));
    sdk.LogEvent("Unlock_Skin", "Type", "3");
    sdk.Review();
    sdk.OpenPrivacyURL();
    sdk.OpenUserTermURL();
    EXPECT_EQ(bridge->Take(),
              (Strings{"levelStart(12)", "levelStart(bonus)", "levelEnd(12, 1)", "levelEnd(7, 0)",
                       "onEvent(Unlock_Skin, Type, 3)", "review()", "openPrivacy()", "openAgreement()"}));
}

TEST_F(PublisherFacade, TheDemosRequests) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.LogEvent("a");
    sdk.LogEvent("b", "k1", "v1", "k2", "v2");
    sdk.LogEvent("c", Zorva::StringDictionary{{"x", "1"}, {"y", "2"}});
    // This has no request of its own: it becomes an ordinary event named ad_button_show with the
    // position as its single value.
    sdk.LogRewardAdBtnShow("shop");
    sdk.ShowBanner(Zorva::ZorvaSDKAdapter::ZorvaBannerAlign::BannerCenterBottomAlign);
    sdk.OpenMoreGame();
    sdk.Shake(1, 0.5f);
    EXPECT_EQ(bridge->Take(),
              (Strings{"onEvent(a)", "onEvent(b, k1, v1, k2, v2)", "onEvent(c, {x=1 y=2})",
                       "onEvent(ad_button_show, ad_position, shop)", "showBannerAd(BannerCenterBottomAlign)",
                       "moreGames()", "shake(1, 0.5)"}));
}

// std::nullopt picks the dictionary overload with nothing in it. That differs from an event
// without values, LogEvent("a"), which is sent. The error line appears although the debug switch
// was not turned on.
TEST_F(PublisherFacade, AnEventWithoutItsDictionaryIsAnErrorAndNotSent) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.LogEvent("lonely", std::nullopt);
    EXPECT_TRUE(bridge->Take().empty());
    EXPECT_EQ(log.count(LogSeverity::Error, "[Error] [ZRVSDKNative] logEvent : lonely"), 1);
}

// SetLogEnable changes only the static flag that the publisher's own log reads. Nothing is
// recorded by the bridge, so the SDK's logging is not affected by it.
TEST_F(PublisherFacade, TrackingAndTheLogSwitchStayOnThisSide) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.LogTrackingEvent(Zorva::TrackingEventType::GuildStart);
    sdk.SetLogEnable(true);
    EXPECT_TRUE(StaticOtherConfig::IsDebugLog);
    sdk.SetLogEnable(false);
    EXPECT_FALSE(StaticOtherConfig::IsDebugLog);
    EXPECT_TRUE(bridge->Take().empty());
}

// Every query carries its key's built-in default; the SDK's own keys have none.
TEST_F(PublisherFacade, RemoteValuesCarryTheirDefaults) {
    ZRVSDKManager& sdk = StartedFacade();
    EXPECT_EQ(sdk.GetConfigInt(ZRVParamKey::RemoveAdsShowCount), 4);
    EXPECT_EQ(sdk.GetConfigStr(ZRVParamKey::LevelList), "1,78,72,70,64,65,4,66");
    // "1,78,72,70,64,65,4,66" is not a whole number, so as an int the default is 0 and not the
    // leading 1.
    EXPECT_EQ(sdk.GetConfigInt(ZRVParamKey::LevelList), 0);
    EXPECT_FALSE(sdk.GetConfigBool(ZRVParamKey::HasBlock));
    EXPECT_EQ(sdk.GetConfigStr(ZRVParamKey::RemoveAdsShowCount), "4");
    // A key without a table entry falls back to the empty value of the type asked for: 0, "" or
    // false.
    EXPECT_EQ(sdk.GetConfigInt(Zorva::ZorvaInnerParamKey::IV1_PerM), 0);
    EXPECT_EQ(sdk.GetConfigStr(Zorva::ZorvaInnerParamKey::NewUserAdsCount), "");
    EXPECT_FALSE(sdk.GetConfigBool(Zorva::ZorvaInnerParamKey::Auto_Show_IVSwitch_OnlineParam));
    EXPECT_EQ(bridge->Take(),
              (Strings{"getConfigInt(RemoveAdsShowCount, 4)",
                       "getConfigString(LevelList, \"1,78,72,70,64,65,4,66\")", "getConfigInt(LevelList, 0)",
                       "getConfigBool(HasBlock, False)", "getConfigString(RemoveAdsShowCount, \"4\")",
                       "getConfigInt(IV1_PerM, 0)", "getConfigString(NewUserAdsCount, \"\")",
                       "getConfigBool(Auto_Show_IVSwitch_OnlineParam, False)"}));
    // The defaults are logged even with the debug lines off.
    EXPECT_TRUE(log.contains("getConfigDefaultValue, _key : RemoveAdsShowCount , tDefault : 4"));
    // With no entry there is nothing to print, so the line ends after the colon.
    EXPECT_TRUE(log.contains("getConfigDefaultValue, _key : IV1_PerM , tDefault : "));
}

// The table of defaults is filled by InitSDK. A query made earlier still reaches the SDK but
// carries 0 in place of 4, so the order of the two calls matters to the game.
TEST_F(PublisherFacade, BeforeInitNoDefaultsAreSent) {
    ZRVSDKManager* sdk = ZRVSDKManager::Instance();
    EXPECT_EQ(sdk->GetConfigInt(ZRVParamKey::RemoveAdsShowCount), 0);
    EXPECT_EQ(bridge->Take(), Strings{"getConfigInt(RemoveAdsShowCount, 0)"});
}

// Filling the table again with the same keys must be neither an error nor a loss of the values
// already there.
TEST_F(PublisherFacade, ASecondInitKeepsTheDefaults) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.InitSDK();
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
    EXPECT_EQ(sdk.GetConfigInt(ZRVParamKey::RemoveAdsShowCount), 4);
}

TEST_F(PublisherFacade, ChannelTextsBecomeChannels) {
    struct Case {
        std::optional<std::string> text;
        Zorva::AppChannel channel;
    };
    // "default" is the one text that is not a member name and still gives a channel. The rest must
    // match a name exactly: another case, digits, an empty text and a null all end as None, so
    // None cannot tell a missing answer from an unknown one.
    const Case cases[] = {
        {"default", Zorva::AppChannel::AndroidRoot},
        {"GooglePlay", Zorva::AppChannel::GooglePlay},
        {"XM006", Zorva::AppChannel::XM006},
        {"googleplay", Zorva::AppChannel::None},
        {"3", Zorva::AppChannel::None},
        {"", Zorva::AppChannel::None},
        {std::nullopt, Zorva::AppChannel::None},
    };
    ZRVSDKManager& sdk = StartedFacade();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.value_or("(null)"));
        // A single scripted answer serves both questions, as the bridge repeats its last one.
        bridge->channelAnswers = {c.text};
        EXPECT_EQ(sdk.GetChannel(), c.channel);
        // One GetChannel asks the SDK twice, once for the log line and once for the result.
        EXPECT_EQ(bridge->Take(), (Strings{"getChannel()", "getChannel()"}));
        EXPECT_TRUE(log.contains("android back getchannel : " + c.text.value_or("")));
    }
}

// With two different answers the split becomes visible: "first" goes into the log and "GooglePlay"
// decides the channel. The logged text is therefore no proof of what was returned.
TEST_F(PublisherFacade, TheChannelIsTheSecondAnswer) {
    ZRVSDKManager& sdk = StartedFacade();
    bridge->channelAnswers = {"first", "GooglePlay"};
    EXPECT_EQ(sdk.GetChannel(), Zorva::AppChannel::GooglePlay);
    EXPECT_TRUE(log.contains("android back getchannel : first"));
}

// The int and the text overloads of LevelEnd label the result differently, _stageResult and _win.
// Both calls use level 12, so the label and the result tell their lines apart.
TEST_F(PublisherFacade, DebugLinesOnlyWhileSwitchedOn) {
    ZRVSDKManager& sdk = StartedFacade();
    sdk.LevelEnd(12, Zorva::StageResult::StageFail);
    EXPECT_FALSE(log.contains("[ZRVSDKNative] LevelEnd"));
    sdk.SetLogEnable(true);
    sdk.LevelEnd(12, Zorva::StageResult::StageFail);
    sdk.LevelEnd("12", Zorva::StageResult::StageBack);
    sdk.GetConfigBool(ZRVParamKey::HasBlock);
    EXPECT_TRUE(log.contains("[ZRVSDKNative] LevelEnd _level : 12 , _stageResult : StageFail"));
    EXPECT_TRUE(log.contains("[ZRVSDKNative] LevelEnd _level : 12 , _win : StageBack"));
    EXPECT_TRUE(log.contains("[ZRVSDKNative] GetConfigBool , _key : HasBlock , tBoolValue : False"));
}

TEST_F(PublisherFacade, BrowserAddressesGoToTheApplicationNotTheSdk) {
    ZRVSDKManager& sdk = StartedFacade();
    Strings opened;
    platform::Application::setUrlOpener([&](const std::string& url) { opened.push_back(url); });
    // The space shows that the address is passed on as given, without escaping.
    sdk.OpenUrlByBrowser("https://example.org/a b");
    // The opener is global and refers to the local list, so it must be removed before the test
    // ends.
    platform::Application::setUrlOpener(nullptr);
    EXPECT_EQ(opened, Strings{"https://example.org/a b"});
    EXPECT_TRUE(bridge->Take().empty());
}

TEST_F(PublisherFacade, ListenersAreStoredAndEachGetsANewProxy) {
    ZRVSDKManager& sdk = StartedFacade();
    Strings heard;
    sdk.SetGameFocusListener([&](bool focused) { heard.push_back(focused ? "focus" : "blur"); });
    sdk.SetZRVCommonCallback([&](Zorva::CommonCallbackCode code, const std::string& msg) {
        heard.push_back(Zorva::EnumName(code) + " " + msg);
    });
    // Holding the first proxy keeps its address from being reused, which makes the comparison with
    // the second one meaningful.
    const auto firstProxy = bridge->commonProxy;
    sdk.SetZRVCommonCallback(
        [&](Zorva::CommonCallbackCode, const std::string&) { heard.push_back("second"); });
    sdk.SetUserSourceListener([&](bool organic, const std::string& source) {
        heard.push_back((organic ? "organic " : "paid ") + source);
    });
    EXPECT_EQ(bridge->Take(),
              (Strings{"setZrvCallback(proxy)", "setZrvCallback(proxy)", "getUserSource(proxy)"}));
    // The callback slot is shared, so a new proxy does not bring back an old listener: only the
    // latest one stored can be heard.
    EXPECT_NE(bridge->commonProxy, firstProxy);
    // The focus listener is only stored. No request goes out for it, as the record above shows.
    EXPECT_TRUE(ZRVSDKCallback::mGameFocusCallback);

    // These two run their callbacks inside the call, so no drain is needed before the check.
    bridge->commonProxy->onCall(990002, "late");
    bridge->userSourceProxy->onResult(false, "ads");
    EXPECT_EQ(heard, (Strings{"second", "paid ads"}));
}
