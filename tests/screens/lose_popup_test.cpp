// The lose popup over a lost level: its revive prices, who pays them, how many babies come back, and that
// its first way out closes the others.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Profile.h"
#include "core/SceneManager.h"
#include "level/Gameplay.h"
#include "level/GameplayScene.h"
#include "platform/engine/MainThread.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/UILose.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Profile;
using Kivo::UILose;

// Each test loses a level, builds a bare popup over it and calls the button handlers directly,
// then reads the coins, the revive counts and the level's state. Coins and the chapter's revive
// count are set before the popup is activated, because it works out its price, label and icons
// while being shown. The count of paid revives is static and outlives a popup, so a second loss in
// the same test carries on from it. Advertisement answers are given by hand and take effect once
// the main thread's queue is drained.
class LosePopupTest : public level_test::LevelTest {
protected:
    // A lost level `level` with `earned` coins picked up, `saved` in the profile and `revives` revives
    // already taken in the chapter; then the popup shows.
    UILose& Lose(int level, int earned, int saved, int revives) {
        // Starting the level comes first, since the lines below write to its gameplay object. The
        // loss comes after the coins are in place and before the popup shows.
        StartLevel(level);
        gameplay->CoinEarnedAmount = earned;
        profile().SetCoinAmount(saved);
        profile().SetReviveChapterCount(revives);
        gameplay->Lose();
        return ShowPopup();
    }

    // The root stays inactive until the buttons, texts and icons are wired. The label is a child
    // of the button, where the popup looks for it, and begins with the long wording that a free
    // revive shortens.
    UILose& ShowPopup() {
        platform::Object* root = platform::Object::create("LosePopup");
        root->setActive(false);
        platform::Object* gem = platform::Object::create("GemReviveButton", root);
        platform::Object* label = platform::Object::create("Label", gem);
        label->addComponent<platform::ui::Text>()->setText("REVIVE FOR");
        popup = root->addComponent<UILose>();
        popup->gemReviveButton =
            platform::Ref<platform::ui::Button>(gem->addComponent<platform::ui::Button>());
        popup->reviveGemText = platform::Ref<platform::ui::Text>(
            platform::Object::create("Price", root)->addComponent<platform::ui::Text>());
        // Three icons are the most babies a revive can bring back.
        for (int i = 0; i < 3; ++i) popup->blueMans.emplace_back(platform::Object::create("Baby", root));
        popup->fail = "lose";
        root->setActive(true);
        return *popup;
    }

    static Profile& profile() { return *Profile::Instance(); }
    // The label is looked up again on each call through the button's children, so it is the text
    // the player would see now.
    platform::ui::Text& Label() const {
        return *popup->gemReviveButton->object().getComponentInChildren<platform::ui::Text>();
    }
    int BabyIcons() const {
        int shown = 0;
        for (const auto& baby : popup->blueMans) shown += baby->activeSelf() ? 1 : 0;
        return shown;
    }

    UILose* popup = nullptr;
};

TEST_F(LosePopupTest, ThePriceFollowsThePaidRevivesOfTheLevelAndIsFreeInTheFirstChapter) {
    struct Case {
        int level;
        int chapterRevives;
        int reviveCount;
        int price;
        int icons;
    };
    // Level 3 and 5 are free whatever the counts say, and so is level 8 with no revive yet in its
    // chapter; a free revive shows three babies. After that the price goes by the paid revives so
    // far: 300 for none, 600 for one, 1400 for two, and still 1400 for seven. The icons are one
    // more than the paid revives, up to three.
    const Case cases[] = {
        {3, 4, 2, 0, 3},   {5, 1, 0, 0, 3},    {8, 0, 0, 0, 3},     {8, 1, 0, 300, 1},
        {8, 1, 1, 600, 2}, {8, 2, 2, 1400, 3}, {13, 5, 7, 1400, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", paid revives " + std::to_string(c.reviveCount));
        // This has to come before the loss, because the price is read from it as the popup shows.
        UILose::ReviveCount = c.reviveCount;
        Lose(c.level, 0, 5000, c.chapterRevives);
        EXPECT_EQ(popup->reviveGem(), c.price);
        EXPECT_EQ(popup->reviveGemText->text(), std::to_string(c.price));
        EXPECT_EQ(BabyIcons(), c.icons);
        EXPECT_EQ(Label().text(), c.price == 0 ? "REVIVE" : "REVIVE FOR");
        // The popup and the level both go before the next case starts its own, and the step lets
        // their removal finish.
        platform::destroy(&popup->object());
        platform::destroy(&gameplay->object());
        world.step();
    }
}

TEST_F(LosePopupTest, TheCoinButtonNeedsMoreSavedCoinsThanThePriceAndTurnsRedWhenAllCoinsFallShort) {
    struct Case {
        int earned;
        int saved;
        bool interactable;
        bool red;
    };
    // The price is 300 here. Saved coins alone decide whether the button works: 301 is enough and
    // 300 is not. Red looks at both purses together: 200 + 200 is 400, so the button is off but
    // not red, while 100 + 150 is 250 and falls short.
    const Case cases[] = {
        {0, 301, true, false}, {0, 300, false, false}, {200, 200, false, false}, {100, 150, false, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.earned) + " earned, " + std::to_string(c.saved) + " saved");
        Lose(8, c.earned, c.saved, 1);
        EXPECT_EQ(popup->gemReviveButton->interactable(), c.interactable);
        EXPECT_EQ(Label().color() == platform::Color::red(), c.red);
        platform::destroy(&popup->object());
        platform::destroy(&gameplay->object());
        world.step();
    }
}

TEST_F(LosePopupTest, ACoinReviveTakesTheEarnedCoinsFirstThenTheSavedOnesAndBringsBackOneBabyPerPaidRevive) {
    UILose& lose = Lose(8, 120, 500, 1);
    lose.OnGemReviveButtonClicked();
    EXPECT_EQ(gameplay->CoinEarnedAmount, 0);
    // The 120 earned coins go first and leave 180 of the 300 to pay, so the 500 saved become 320.
    EXPECT_EQ(profile().CoinAmount(), 320);
    EXPECT_EQ(UILose::ReviveCount, 1) << "the first paid revive brings back one baby";
    EXPECT_EQ(profile().ReviveChapterCount(), 2);
    EXPECT_EQ(profile().FailSceneReviveByGemCount(), 1);
    EXPECT_EQ(profile().NumberRevive(), 1);
    EXPECT_TRUE(gameplay->Playing()) << "the level plays on";
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "level_8_failB_show1_revive_0_gem"), events.end());
    EXPECT_NE(std::find(events.begin(), events.end(), "level_8_lose_revive_0_gem_1"), events.end());

    // The payment is also tried by itself, with more earned coins than the price. The earned
    // amount is changed in place, from 500 to 200.
    int earned = 500;
    Profile& saved = profile();
    saved.SetCoinAmount(40);
    UILose::PayRevive(300, earned, saved);
    EXPECT_EQ(earned, 200) << "earned coins enough: the save is untouched";
    EXPECT_EQ(saved.CoinAmount(), 40);
}

TEST_F(LosePopupTest, AFreeReviveCostsNothingBringsBackThreeAndLeavesThePaidCountAlone) {
    // A count of 2 would make a paid revive cost 1400, so an unchanged balance of 10 shows that
    // the first chapter ignores it.
    UILose::ReviveCount = 2;
    UILose& lose = Lose(3, 50, 10, 6);
    lose.OnGemReviveButtonClicked();
    EXPECT_EQ(gameplay->CoinEarnedAmount, 50);
    EXPECT_EQ(profile().CoinAmount(), 10);
    EXPECT_EQ(UILose::ReviveCount, 2);
}

TEST_F(LosePopupTest, ADoubleTapOnReviveOrAnyLaterWayOutPaysAndRevivesOnce) {
    UILose& lose = Lose(8, 0, 1000, 1);
    // Reading the calls here clears those recorded so far, so the check below sees just what the
    // presses caused.
    SdkCalls();
    // The first press closes every other way out. Had the second one counted, it would have cost
    // another 600 and the balance would not be 700.
    lose.OnGemReviveButtonClicked();
    lose.OnGemReviveButtonClicked();
    lose.OnReplayButtonClicked();
    lose.OnAdsReviveButtonClicked();
    EXPECT_EQ(profile().CoinAmount(), 700);
    EXPECT_EQ(UILose::ReviveCount, 1);
    EXPECT_EQ(profile().ReviveChapterCount(), 2);
    EXPECT_EQ(profile().NumberRevive(), 1);
    // The word "show" begins the names of both the reward and the interstitial calls, so one
    // search covers both.
    for (const std::string& call : SdkCalls()) EXPECT_EQ(call.find("show"), std::string::npos) << call;
    EXPECT_FALSE(Kivo::Gameplay::ReplayClicked) << "no replay after the revive";
}

TEST_F(LosePopupTest, AnAdvertisementReviveGrantsOnlyWhenWatchedAndNotAfterAnotherWayOut) {
    UILose& lose = Lose(8, 0, 1000, 1);
    SdkCalls();
    lose.OnAdsReviveButtonClicked();
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"showRewardAd(RV_Get_Revive, -1)"});
    // A failed advertisement must leave the popup usable, which the second press below relies on.
    // The answer is handled on the main thread, hence the drain before each check.
    reward->onShowFail(1, "no fill");
    platform::MainThread::drain();
    EXPECT_EQ(UILose::ReviveCount, 0) << "a failure changes nothing";
    lose.OnAdsReviveButtonClicked();
    reward->onReward("ok", 0, true);
    platform::MainThread::drain();
    EXPECT_EQ(UILose::ReviveCount, 1);
    EXPECT_EQ(profile().FailSceneReviveByAdsCount(), 1);
    EXPECT_EQ(profile().CoinAmount(), 1000);

    platform::destroy(&popup->object());
    platform::destroy(&gameplay->object());
    world.step();
    UILose& again = Lose(8, 0, 1000, 1);
    // The advertisement is asked for first and answered last, with a coin revive in between. The
    // paid count still stands at 1 from the first popup, so the coin revive makes it 2; a late
    // grant would make it 3.
    again.OnAdsReviveButtonClicked();
    again.OnGemReviveButtonClicked();
    reward->onReward("ok", 0, true);
    platform::MainThread::drain();
    EXPECT_EQ(UILose::ReviveCount, 2) << "the coin revive went first; the late reward grants nothing";
    EXPECT_EQ(profile().FailSceneReviveByAdsCount(), 1);
}

TEST_F(LosePopupTest, AReplayResetsThePaidRevivesAndReplaysTheLevel) {
    // A count above zero is needed to see the replay clear it.
    UILose::ReviveCount = 2;
    UILose& lose = Lose(8, 0, 1000, 1);
    gameplay->object().addComponent<Kivo::GameplayScene>();
    SdkCalls();
    lose.OnReplayButtonClicked();
    EXPECT_EQ(UILose::ReviveCount, 0);
    EXPECT_TRUE(Kivo::Gameplay::ReplayClicked);
    EXPECT_EQ(profile().Level(), 8) << "the same level again";
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"showInterstitialAd(IV_Fail, 0)"});
    const std::vector<std::string> events = Events();
    EXPECT_NE(std::find(events.begin(), events.end(), "level_8_replay_popup"), events.end());
}

TEST_F(LosePopupTest, AShownAgainPopupPutsBackItsLabelBeforeThePriceColoursIt) {
    // Level 3 is free, so this show cuts the label down to "REVIVE"; the same popup object must
    // later bring the full wording back.
    UILose& lose = Lose(3, 0, 0, 0);
    EXPECT_EQ(Label().text(), "REVIVE");
    lose.object().setActive(false);
    // The level is revived and lost again while the popup is hidden, so the next show stands over
    // a level that is really lost.
    gameplay->Revive(3);
    gameplay->Lose();
    UILose::ReviveCount = 0;
    profile().SetLevel(8);
    profile().SetReviveChapterCount(1);
    // With no earned coins, 100 is below the price of 300 and the label turns red; the 1000
    // further down covers it.
    profile().SetCoinAmount(100);
    lose.object().setActive(true);
    EXPECT_EQ(Label().text(), "REVIVE FOR");
    EXPECT_EQ(Label().color(), platform::Color::red());
    profile().SetCoinAmount(1000);
    // The colour is worked out during a show, so the new balance has no effect until the popup
    // goes off and on again.
    lose.object().setActive(false);
    lose.object().setActive(true);
    EXPECT_EQ(Label().color(), platform::Color::white()) << "affordable again: no red left over";
}

}  // namespace
