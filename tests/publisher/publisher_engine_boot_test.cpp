// The game started with the engine-side SDK implementation behind the facade: start-up, a level start
// and end, an interstitial and a rewarded request. This platform never has an advertisement ready, so
// both requests end through their callbacks at once.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Ads.h"
#include "core/GameEventController.h"
#include "core/GameManager.h"
#include "platform/prefs/PrefStore.h"
#include "publisher/AutoIntersititialManager.h"
#include "publisher/StaticStringsKey.h"
#include "publisher/ZRTools.h"
#include "publisher/ZRiOSAdManager.h"
#include "tests/publisher/EngineSideTest.h"

using namespace publisher_test;
using Kivo::RewardedVideoState;
using Strings = std::vector<std::string>;

namespace {

class PublisherEngineBoot : public EngineSideTest {
protected:
    // The names of the mobile-analytics events since the last look.
    Strings StatsEvents() {
        Strings names;
        for (const Zorva::ServiceCall& call : services.callsTo("stats")) {
            if (call.operation == "event") names.push_back(call.args.front());
        }
        services.clear();
        return names;
    }
};

}  // namespace

TEST_F(PublisherEngineBoot, PlaysStartUpALevelAndBothKindsOfAdvertisement) {
    platform::Object::create("GameManager")->addComponent<Kivo::GameManager>();
    world.step();

    // Start-up: the shipped configuration, the services, the remote parameters, the first login.
    EXPECT_EQ(Zorva::StaticStringsKey::AppName, "Meadow Raid");
    EXPECT_EQ(platform::PrefStore::getInt("mLoginCount"), 1);
    EXPECT_EQ(platform::PrefStore::getInt("Zorva_ZorvaLoginCount"), 1);
    EXPECT_FALSE(services.callsTo("attribution").empty());
    EXPECT_TRUE(Zorva::AutoIntersititialManager::Instance()->mIsActive);
    EXPECT_FALSE(log.contains("placeholder-gamestats-secret")) << "no key value reaches the log";
    services.clear();

    // A level: its start and its end, 12.2 s later.
    Kivo::GameEventController& events = *Kivo::GameEventController::Instance();
    events.LogEvent_GameplayStart(1);
    EXPECT_EQ(StatsEvents(), Strings{"Level_Enter"});
    world.run(12.2);
    events.LogEvent_LevelComplete(1, 3, 2);
    // The automatic interstitials' first tick fell in the level: with the remote switch off they report
    // their settings once and stop.
    EXPECT_EQ(StatsEvents(), (Strings{"AUTO_0_1_45", "Level_Time", "Level_Success"}));
    EXPECT_EQ(platform::PrefStore::getInt("mPassCount"), 1);
    EXPECT_EQ(platform::PrefStore::getInt("mHasPoppedReview"), 0) << "the review levels are off";

    // Interstitials: the first of the installation is refused by the pacing, the next one finds none
    // ready; either way the caller's callback runs at once.
    Kivo::Ads& ads = *Kivo::Ads::Instance();
    int finished = 0;
    ads.ShowInterstitial([&] { ++finished; }, ZRVIVAdPositionName::IV_Success);
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(StatsEvents().empty());
    ads.ShowInterstitial([&] { ++finished; }, ZRVIVAdPositionName::IV_Success);
    EXPECT_EQ(finished, 2);
    EXPECT_EQ(StatsEvents(), Strings{"IsReady_Iv_Failure"});

    // A rewarded video: never ready, so the request fails at once.
    EXPECT_FALSE(Kivo::Ads::RewardedVideoReady());
    std::vector<RewardedVideoState> answers;
    ads.ShowRewardedVideo(ZRVRVPositionName::RV_Get_Revive,
                          [&](RewardedVideoState state) { answers.push_back(state); });
    EXPECT_EQ(answers, std::vector<RewardedVideoState>{RewardedVideoState::Failed});
    EXPECT_EQ(StatsEvents(), (Strings{"Rv_Button_Click", "IsReady_Rv_Failure"}));
}

TEST_F(PublisherEngineBoot, TheInitialisationCallbackWaitsForTheAgreementAndThePlayTimeCheck) {
    int initialised = 0;
    facade.InitSDK([&] { ++initialised; });
    ZRiOSAdManager::antiSuccessHandle();
    EXPECT_EQ(initialised, 0) << "the agreement comes first";

    ZRTools::userAgreementAgreeHandle();
    EXPECT_EQ(initialised, 0);
    ZRiOSAdManager::antiSuccessHandle();
    EXPECT_EQ(initialised, 1);
    ZRTools::userAgreementAgreeHandle();
    ZRiOSAdManager::antiSuccessHandle();
    EXPECT_EQ(initialised, 1) << "each step waits on its hook only once";
}

TEST_F(PublisherEngineBoot, EveryStartCountsALoginAndOnlyWinsCountPasses) {
    for (int start = 0; start < 5; ++start) Zorva::ZRVSDKEngine().InitSDK();
    EXPECT_EQ(platform::PrefStore::getInt("mLoginCount"), 5);

    Zorva::ZRVSDKEngine sdk;
    for (const auto result : {Zorva::StageResult::StageFail, Zorva::StageResult::StageRetry,
                              Zorva::StageResult::StageBack, Zorva::StageResult::StageSucc}) {
        EXPECT_TRUE(sdk.LevelEnd(7, result)) << "no review prompt opens";
    }
    EXPECT_EQ(platform::PrefStore::getInt("mPassCount"), 1);
}

TEST_F(PublisherEngineBoot, ARemoteValueThatIsNotANumberReadsAsZeroWithAnError) {
    RemoteParameters();
    Zorva::ZRVSDKEngine sdk;
    EXPECT_EQ(sdk.GetConfigInt("RemoveAdsShowCount"), 4);
    EXPECT_EQ(sdk.GetConfigInt("LevelList"), 0);
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "GetConfigInt parse error, please check default value"),
              1);
    EXPECT_FALSE(sdk.GetConfigBool("HasBlock"));
    EXPECT_EQ(sdk.GetChannel(), Zorva::AppChannel::GooglePlay);
}
