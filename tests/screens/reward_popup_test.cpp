// The reward screen as shipped, after a won level: the bars' fill and carry-over, the reward screen a
// full bar opens, and the five-fold coin bonus.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/Profile.h"
#include "level/Gameplay.h"
#include "platform/engine/MainThread.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "publisher/ZRVProxyCallbacks.h"
#include "screens/RewardPopup.h"
#include "tests/screens/ShippedScreensTest.h"

namespace {

using Kivo::Profile;
using Kivo::RewardPopup;
using Kivo::SceneID;

// Each test opens the reward screen with a made-up level result, lets simulated time run through
// its animations and compares the profile and the buttons with the sums worked out here. Rescued
// babies feed the skin bar and beaten enemies the weapon bar, in that order, and a full skin bar
// holds the weapon bar back until its reward is done. Where a test runs several cases, it resets
// the saved values and closes the screen between them, because the profile is shared. The bonus
// advertisement is answered by hand.
constexpr int kSkinTarget = 12;    // the first skin's points
constexpr int kWeaponTarget = 16;  // the first weapon's points
constexpr int kBanked = 100;       // coins held once the win banked the level's

class RewardPopupTest : public screens_test::ShippedScreensTest {
protected:
    RewardPopupTest() {
        // The bonus flag is static, so it is cleared here. The win has already moved the profile
        // on to level 2, while the result shown is that of level 1.
        Kivo::Gameplay::IsBonus = false;
        profile().SetLevel(2);
        profile().SetCoinAmount(kBanked);
    }

    RewardPopup& Open(int coins, int rescued, int beaten) {
        // The base class is named because this method hides its template of the same name.
        screen = ShippedScreensTest::Open<RewardPopup>(
            SceneID::Reward, platform::Any(RewardPopup::Data{coins, 3, rescued, beaten, false}));
        return *screen;
    }
    // Long enough for the typed lines and both bars.
    void RunShow() { world.run(8.0); }
    static Profile& profile() { return *Profile::Instance(); }
    // The check includes the parents: a button that is itself active but sits in a hidden group
    // does not count.
    static bool Active(const platform::Ref<platform::ui::Button>& button) {
        return button->object().activeInHierarchy();
    }

    RewardPopup* screen = nullptr;
};

TEST_F(RewardPopupTest, TheBarsFillWithTheLevelsResultsAndAFullSkinBarCarriesItsSurplusOver) {
    struct Case {
        int savedSkin;
        int rescued;
        int storedSkin;
        bool full;
    };
    // With a target of 12, 2 + 3 leaves the bar at 5, 11 + 1 fills it exactly and leaves 0, and 10
    // + 5 fills it and carries 3 over.
    const Case cases[] = {{2, 3, 5, false}, {11, 1, 0, true}, {10, 5, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.savedSkin) + " + " + std::to_string(c.rescued));
        // A full bar moves the reward index on, so everything saved is put back for each case;
        // otherwise the next one would start with another skin.
        profile().SetProgressSkinValue(c.savedSkin);
        profile().SetProgressWeaponValue(0);
        profile().SetRewardSkinIndex(0);
        profile().SetSkinRequirementIndex(0);
        profile().SetCoinAmount(kBanked);
        RewardPopup& reward = Open(7, c.rescued, 4);
        RunShow();
        EXPECT_EQ(profile().ProgressSkinValue(), c.storedSkin);
        EXPECT_EQ(profile().RewardSkinIndex(), c.full ? 1 : 0);
        EXPECT_EQ(Shown(SceneID::SkinReward), c.full) << "a full bar opens the skin reward screen";
        EXPECT_EQ(profile().CoinAmount(), kBanked + (c.full ? 7 : 0))
            << "a full skin bar pays the level's coins again";
        if (!c.full) {
            EXPECT_FLOAT_EQ(reward.skinFillImage->fillAmount(), float(c.storedSkin) / kSkinTarget);
            EXPECT_EQ(reward.progressSkinText->text(), std::to_string(c.storedSkin) + "/12");
            EXPECT_EQ(profile().ProgressWeaponValue(), 4) << "the weapon bar follows at once";
            EXPECT_FLOAT_EQ(reward.weaponFillImage->fillAmount(), 4.0f / kWeaponTarget);
        } else {
            EXPECT_EQ(profile().ProgressWeaponValue(), 0)
                << "the weapon bar waits for the skin reward screen";
            // The skin reward screen's finish is played by hand through this static callback,
            // which lets the weapon bar start.
            RewardPopup::skinRewardCompleteAction();
            world.run(3.0);
            EXPECT_EQ(profile().ProgressWeaponValue(), 4);
            EXPECT_TRUE(Active(reward.continueButton)) << "a reward was handed over: no bonus offer";
            // If this stayed open, the next full case would find the skin reward screen shown
            // without having opened it.
            Kivo::SceneManager::Instance()->CloseScene(SceneID::SkinReward);
        }
        Kivo::SceneManager::Instance()->CloseScene(SceneID::Reward);
        Settle();
    }
}

TEST_F(RewardPopupTest, AFullWeaponBarOpensTheWeaponRewardScreenAndCarriesItsSurplusOver) {
    // The weapon bar gets 10 + 9 = 19 against a target of 16, so 3 carry over. Nobody is rescued,
    // so the skin bar can't fill and get in the way.
    profile().SetProgressWeaponValue(10);
    Open(7, 0, 9);
    RunShow();
    EXPECT_EQ(profile().ProgressWeaponValue(), 3);
    EXPECT_EQ(profile().RewardWeaponIndex(), 1);
    EXPECT_TRUE(Shown(SceneID::WeaponReward));
    EXPECT_EQ(profile().CoinAmount(), kBanked) << "no coins for a weapon";
}

TEST_F(RewardPopupTest, WithoutARewardTheBonusIsOfferedAndNoThanksFollowsTwoSecondsLater) {
    // One point for each bar fills neither, which is what brings up the bonus offer.
    RewardPopup& reward = Open(7, 1, 1);
    world.run(5.5);
    EXPECT_TRUE(Active(reward.x5GemButton));
    EXPECT_FALSE(Active(reward.continueButton));
    world.run(3.0);
    EXPECT_TRUE(Active(reward.noThanksButtoon));
}

TEST_F(RewardPopupTest, TheFiveFoldBonusIsCreditedExactlyOnceWhateverTheAnswers) {
    using Answer = std::function<void(Zorva::AndroidRewardADZRVAdCallback&)>;
    const Answer watched = [](auto& r) { r.onReward("ok", 0, true); };
    const Answer failed = [](auto& r) { r.onShowFail(1, "no fill"); };
    struct Case {
        const char* what;
        std::vector<Answer> answers;  // each after a press of the bonus button
    };
    // The last case is the one that could pay twice: a second watched answer would bring the
    // balance to 170 and not 135.
    const Case cases[] = {
        {"watched", {watched}},
        {"failed, then watched", {failed, watched}},
        {"watched, pressed again, watched", {watched, watched}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        profile().SetCoinAmount(kBanked);
        // The event is counted at the end, so those of the case before must go first.
        analytics.clear();
        RewardPopup& reward = Open(7, 1, 1);
        world.run(5.5);
        ASSERT_TRUE(Active(reward.x5GemButton));
        for (const Answer& answer : c.answers) {
            // The click event is raised directly, so the second press arrives whatever state the
            // button is in by then.
            reward.x5GemButton->onClick.raise();
            // The local screen has the same name as the fixture's advertisement callback, so
            // this-> is needed to reach the callback.
            answer(*this->reward);
            platform::MainThread::drain();
        }
        EXPECT_TRUE(reward.Rewarded());
        // Five times the level's 7 coins.
        EXPECT_EQ(reward.RewardGem(), 35);
        world.run(0.8);
        EXPECT_FALSE(Active(reward.noThanksButtoon)) << "no way out before the coins have landed";
        world.run(3.0);
        EXPECT_EQ(profile().CoinAmount(), kBanked + 35);
        EXPECT_TRUE(Active(reward.continueButton));
        EXPECT_FALSE(Active(reward.noThanksButtoon));
        std::vector<std::string> names = analytics.names();
        // The event carries level 1, the level that was won, though the profile already stands at
        // 2.
        EXPECT_EQ(std::count(names.begin(), names.end(), "level_1_bonus_x5"), 1);
        Kivo::SceneManager::Instance()->CloseScene(SceneID::Reward);
        Settle();
    }
}

TEST_F(RewardPopupTest, TheCoinFlightSharesItsTotalOverTheCoinsThatFly) {
    struct Case {
        int coins;
        int total;
        RewardPopup::CoinSplit split;
    };
    // The coins that fly times the value of one, plus the remainder, make up the total. 35 over 20
    // coins is 1 each with 15 left; 750 is 37 each, 740 in all, with 10 left. A total of 10 sends
    // just 10 coins, so none is worth nothing, and a total of 0 sends none.
    const Case cases[] = {
        {20, 35, {20, 1, 15}}, {20, 10, {10, 1, 0}}, {20, 0, {0, 0, 0}}, {20, 750, {20, 37, 10}}};
    for (const Case& c : cases) {
        const RewardPopup::CoinSplit split = RewardPopup::SplitCoins(c.coins, c.total);
        EXPECT_EQ(split.coins, c.split.coins) << c.total;
        EXPECT_EQ(split.oneGemValue, c.split.oneGemValue) << c.total;
        EXPECT_EQ(split.remainder, c.split.remainder) << c.total;
    }
}

}  // namespace
