// The skin and weapon reward screens as shipped: the advertisement's answers, what each grants, the
// decline and the way back to the reward screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "combat/WeaponData.h"
#include "core/Profile.h"
#include "platform/engine/MainThread.h"
#include "screens/RewardPopup.h"
#include "screens/SkinController.h"
#include "screens/SkinData.h"
#include "screens/UISkinReward.h"
#include "screens/UIWeaponReward.h"
#include "tests/screens/ScreensTest.h"

namespace {

using Kivo::RewardedVideoState;
using Kivo::SceneID;

class RewardScreensTest : public screens_test::ScreensTest {
protected:
    RewardScreensTest() {
        // The two actions belong to the class RewardPopup, not to a popup, and both lambdas hold
        // this, so the destructor has to unset them before completed is destroyed.
        Kivo::RewardPopup::skinRewardCompleteAction = [this] { completed.push_back("skin"); };
        Kivo::RewardPopup::weaponRewardCompleteAction = [this] { completed.push_back("weapon"); };
    }
    ~RewardScreensTest() override {
        Kivo::RewardPopup::skinRewardCompleteAction = nullptr;
        Kivo::RewardPopup::weaponRewardCompleteAction = nullptr;
    }
    // Counts the recorded events whose name begins with prefix. rfind from position 0 can match
    // only at the very start, so whatever follows the prefix in a name does not matter.
    int Count(const std::string& prefix) {
        const auto names = analytics.names();
        return static_cast<int>(std::count_if(names.begin(), names.end(),
                                              [&](const std::string& n) { return n.rfind(prefix, 0) == 0; }));
    }
    Kivo::SkinData* Frog() { return Kivo::SkinController::LoadSkin("frog"); }
    // The screen closes once the loading shield is up.
    void WaitForClose() {
        Run(1.5);
        Settle();
    }

    std::vector<std::string> completed;
};

// The three visits share one profile, so their order counts: the skin must still be locked after
// Failed and Closed, and Watched comes last because it grants frog for good.
TEST_F(RewardScreensTest, TheSkinScreensAnswersGrantOnlyOnWatched) {
    struct Case {
        RewardedVideoState answer;
        bool owned;
        const char* counted;
    };
    const Case cases[] = {
        {RewardedVideoState::Failed, false, nullptr},
        {RewardedVideoState::Closed, false, "progress_skin_watchtotal_"},
        {RewardedVideoState::Watched, true, "progress_skin_takentotal_"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.answer));
        auto* screen = Open<Kivo::UISkinReward>(SceneID::SkinReward, Frog());
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->skin.get(), Frog());
        // Events recorded while the screen opened are dropped, so the count below belongs to the
        // answer alone.
        analytics.clear();
        screen->OnRewardAnswer(c.answer);
        EXPECT_EQ(Player().OwnedSkin("frog"), c.owned);
        EXPECT_EQ(screen->watched, c.owned);
        if (c.counted) {
            EXPECT_EQ(Count(c.counted), 1);
        }
        EXPECT_EQ(Showing("SkinReward/Canvas/AdsButton"), !c.owned);
        if (c.owned) {
            EXPECT_EQ(Player().CurrentSkin(), "frog");
            // The congratulation label and the accept button are looked for only after 3.1 s, not
            // straight after the answer.
            Run(3.1);
            EXPECT_TRUE(Showing("SkinReward/Canvas/LabelCongrats"));
            ASSERT_TRUE(Click("SkinReward/Canvas/AcceptButton"));
            screen->Continue();  // a second press closes nothing more
        } else {
            // Without a watched advertisement there is no accept button to press here, so the
            // visit is ended by calling Continue directly.
            screen->Continue();
        }
        WaitForClose();
        EXPECT_FALSE(Shown(SceneID::SkinReward));
    }
    EXPECT_EQ(completed, (std::vector<std::string>{"skin", "skin", "skin"})) << "each visit ends once";
    EXPECT_EQ(Player().SkinRequirementIndex(), 3) << "raised at every visit, taken or not";
}

TEST_F(RewardScreensTest, DecliningASkinShowsTheInterstitialAndLeavesItLocked) {
    Open<Kivo::UISkinReward>(SceneID::SkinReward, Frog());
    EXPECT_FALSE(Showing("SkinReward/Canvas/NoThanksButton"));
    Run(2.1);
    // Takes and drops the SDK calls made so far, so that the comparison after the click holds only
    // what declining caused.
    SdkCalls();
    ASSERT_TRUE(Click("SkinReward/Canvas/NoThanksButton"));
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"showInterstitialAd(IV_SuccessReward, 0)"});
    WaitForClose();
    EXPECT_FALSE(Player().OwnedSkin("frog"));
    EXPECT_EQ(completed, std::vector<std::string>{"skin"});
}

TEST_F(RewardScreensTest, TheWeaponScreenOffersTheNextLockedWeaponAndAWatchedAdvertisementGrantsIt) {
    // The name is kept before the screen opens, because granting or declining changes what
    // NextWeapon answers.
    const std::string offered = Player().NextWeapon()->WeaponName();
    auto* screen = Open<Kivo::UIWeaponReward>(SceneID::WeaponReward);
    ASSERT_NE(screen, nullptr);
    EXPECT_NE(screen->rotate->child(0)->childCount(), 0) << "the weapon's model is on the stand";
    EXPECT_EQ(Player().WeaponRequirementIndex(), 1);
    ASSERT_TRUE(Click("WeaponReward/Canvas/AdsButton"));
    // Plays the SDK's part by hand. The answer reaches the screen through the main thread's queue,
    // so drain() must run before ownership is checked.
    reward->onReward("ok", 0, true);
    platform::MainThread::drain();
    EXPECT_TRUE(Player().OwnedWeapon(offered));
    EXPECT_EQ(Player().CurrentWeapon(), offered);
    EXPECT_EQ(Count("progress_weapon_takentotal_"), 1);
    // The same 2.1 s after which the decline button can be clicked in the test below, so its
    // absence here is due to the watched advertisement and not to an early look.
    Run(2.1);
    EXPECT_FALSE(Showing("WeaponReward/Canvas/NoThanksButton")) << "watched: no way to decline any more";
}

TEST_F(RewardScreensTest, AWeaponAdvertisementThatFailsOrIsNotWatchedGrantsNothing) {
    const std::string offered = Player().NextWeapon()->WeaponName();
    auto* screen = Open<Kivo::UIWeaponReward>(SceneID::WeaponReward);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(Count("progress_weapon_showtotal_"), 1) << "shown at creation";
    analytics.clear();
    screen->OnRewardAnswer(RewardedVideoState::Failed);
    // The bare prefix covers the show, watch and taken events alike, so a failed advertisement
    // must add no weapon event whatever.
    EXPECT_EQ(Count("progress_weapon_"), 0);
    // The same screen takes a second answer after the failure. Closed is counted twice over, once
    // in the total and once under the weapon's own name.
    screen->OnRewardAnswer(RewardedVideoState::Closed);
    EXPECT_EQ(Count("progress_weapon_watchtotal_"), 1);
    EXPECT_EQ(Count("progress_weapon_" + offered + "_watch_"), 1);
    EXPECT_FALSE(Player().OwnedWeapon(offered));
    EXPECT_FALSE(screen->watched);
    EXPECT_TRUE(Showing("WeaponReward/Canvas/AdsButton")) << "the offer stands";
}

TEST_F(RewardScreensTest, DecliningAWeaponMovesTheOfferOn) {
    const std::string first = Player().NextWeapon()->WeaponName();
    Open<Kivo::UIWeaponReward>(SceneID::WeaponReward);
    Run(2.1);
    ASSERT_TRUE(Click("WeaponReward/Canvas/NoThanksButton"));
    WaitForClose();
    EXPECT_FALSE(Player().OwnedWeapon(first));
    // The declined weapon is still locked, yet the next offer has to name a different one.
    EXPECT_NE(Player().NextWeapon()->WeaponName(), first);
    EXPECT_EQ(completed, std::vector<std::string>{"weapon"});
}

}  // namespace
