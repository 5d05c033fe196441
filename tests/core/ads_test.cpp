/*
 * Checks how advertisement requests travel from the game's wrapper to the SDK and how the answers
 * come back. A request shows up as text in the recording bridge; the test then plays the SDK by
 * calling reward or interstitial directly, and the answer reaches the game's callback only when
 * the main-thread queue is drained. With advertisements switched off, the callback runs at once
 * and the SDK is not asked.
 */
#include "core/Ads.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "publisher/ZRVSDKManager.h"
#include "tests/core/WithPublisher.h"

namespace {

using Kivo::Ads;
using Kivo::RewardedVideoState;
using platform::MainThread;
using States = std::vector<RewardedVideoState>;
using Strings = std::vector<std::string>;

class AdsTest : public core_test::WithPublisher {
protected:
    Ads& ads = *Ads::Instance();
    States heard;
    Ads::RewardedCallback record = [this](RewardedVideoState state) { heard.push_back(state); };
};

TEST_F(AdsTest, ARewardedAnswerMapsToWatchedFailedOrNothing) {
    using Proxy = Zorva::AndroidRewardADZRVAdCallback;
    // An empty expected list means the game hears nothing: a refusal or a plain close gives
    // neither Watched nor Failed.
    struct Case {
        const char* what;
        std::function<void(Proxy&)> answer;
        States expected;
    };
    const Case cases[] = {
        {"granted", [](Proxy& p) { p.onReward("ok", 0, true); }, {RewardedVideoState::Watched}},
        {"granted twice",
         [](Proxy& p) {
             // The first answer uses up the waiting callback, so the second must not grant the
             // reward again.
             p.onReward("ok", 0, true);
             p.onReward("ok", 0, true);
         },
         {RewardedVideoState::Watched}},
        {"refused", [](Proxy& p) { p.onReward("closed early", 3, false); }, {}},
        {"closed without a word", [](Proxy& p) { p.onClosed(); }, {}},
        {"failed to show", [](Proxy& p) { p.onShowFail(57, "no fill"); }, {RewardedVideoState::Failed}},
        {"failed twice",
         [](Proxy& p) {
             p.onShowFail(58, "");
             p.onShowFail(58, "");
         },
         {RewardedVideoState::Failed}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        heard.clear();
        ads.ShowRewardedVideo(ZRVRVPositionName::RV_Get_Revive, record);
        EXPECT_EQ(SdkCalls(), Strings{"showRewardAd(RV_Get_Revive, -1)"});
        c.answer(*reward);
        EXPECT_TRUE(heard.empty()) << "answers wait for the main thread";
        MainThread::drain();
        EXPECT_EQ(heard, c.expected);
    }
}

TEST_F(AdsTest, ALaterRewardedRequestReplacesAPendingOne) {
    States first;
    ads.ShowRewardedVideo(ZRVRVPositionName::RV_GetKey, [&](RewardedVideoState s) { first.push_back(s); });
    ads.ShowRewardedVideo(ZRVRVPositionName::RV_GetShopGem, record);
    EXPECT_EQ(SdkCalls(), (Strings{"showRewardAd(RV_GetKey, -1)", "showRewardAd(RV_GetShopGem, -1)"}));
    reward->onReward("ok", 0, true);
    reward->onShowFail(57, "late");
    MainThread::drain();
    // The first request was still waiting when the second came in; its callback was dropped, not
    // queued, and so it hears no answer.
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(heard, (States{RewardedVideoState::Watched, RewardedVideoState::Failed}))
        << "the request's two answers end separately, as the facade's slots do";
}

TEST_F(AdsTest, WithNoAdvertisementsTheRewardIsWatchedAtOnceAndAnEmptyCallbackIsHarmless) {
    ZRVSDKManager::Instance()->IsNoAllAD = true;
    ads.ShowRewardedVideo(ZRVRVPositionName::RV_Get_Skip, record);
    EXPECT_EQ(heard, States{RewardedVideoState::Watched});
    EXPECT_TRUE(SdkCalls().empty());

    ZRVSDKManager::Instance()->IsNoAllAD = false;
    // An empty callback goes through the SDK request here, so both answers arrive with nobody to
    // tell; heard stays at the one entry from above.
    ads.ShowRewardedVideo(ZRVRVPositionName::RV_Get_Skip, nullptr);
    reward->onReward("ok", 0, true);
    reward->onShowFail(57, "");
    MainThread::drain();
    EXPECT_EQ(heard.size(), 1u);
}

TEST_F(AdsTest, AnInterstitialHandsItsPlacementAndFinishCallbackToTheFacade) {
    int finished = 0;
    ads.ShowInterstitial([&] { ++finished; }, ZRVIVAdPositionName::IV_SuccessKey);
    EXPECT_EQ(SdkCalls(), Strings{"showInterstitialAd(IV_SuccessKey, 0)"});
    EXPECT_EQ(finished, 0);
    interstitial->onClosed();
    // The second close finds the callback already spent, so finished goes from 0 to 1 and not to
    // 2.
    interstitial->onClosed();
    MainThread::drain();
    EXPECT_EQ(finished, 1);

    ZRVSDKManager::Instance()->IsNoInterstitialAD = true;
    ads.ShowInterstitial([&] { ++finished; }, ZRVIVAdPositionName::IV_Fail);
    EXPECT_EQ(finished, 2) << "finished at once when interstitials are off";
    EXPECT_TRUE(SdkCalls().empty());
}

TEST_F(AdsTest, RewardedVideoReadyAsksTheSdk) {
    for (bool ready : {true, false}) {
        // Changed between the two calls, so an answer remembered from the first would fail the
        // second.
        bridge->rewardReady = ready;
        EXPECT_EQ(Ads::RewardedVideoReady(), ready);
    }
    EXPECT_EQ(SdkCalls(), (Strings{"isRewardAdReady()", "isRewardAdReady()"}));
}

}  // namespace
