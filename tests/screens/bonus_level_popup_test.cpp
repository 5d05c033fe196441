// The bonus-level popup's road: the way on from a won level skips a bonus level behind its switch, and the
// popup over the next level brings the player back to it for a watched advertisement only.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/AssetManager.h"
#include "core/Config.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/assets/Resources.h"
#include "platform/engine/MainThread.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/UIBonusLevel.h"
#include "tests/core/WithPublisher.h"

namespace {

using Kivo::Profile;
using Kivo::UIBonusLevel;

// Level 6 of the test list is "Levels/Level06_Bonus"; level 4 is a plain level.
constexpr int kBonusLevel = 6;
// Gives the switch a level it must leave alone, so a skip that ignored the level's kind would fail
// the second case.
constexpr int kPlainLevel = 4;

// Runs the popup against the test level list, where the numbers of bonus and plain levels are
// fixed, and judges each choice by the player's level and by how many actions it adds to the
// navigator's queue.
class BonusLevelPopupTest : public core_test::WithPublisher {
protected:
    // The shipped root is saved in the initialiser, before the body replaces it. The level list
    // must be reloaded after the change, or it would still describe the earlier content.
    BonusLevelPopupTest() : shippedRoot(platform::Resources::contentRoot()) {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "level" / "Resources");
        Kivo::AssetManager::ReloadLevelList();
    }
    // The content root is static and outlives the fixture, so both it and the list are put back
    // for the tests that follow.
    ~BonusLevelPopupTest() override {
        platform::Resources::setContentRoot(shippedRoot);
        Kivo::AssetManager::ReloadLevelList();
    }

    // The popup over the level after the skipped bonus level, with its three widgets.
    UIBonusLevel& ShowPopup() {
        // Level 7 is the state after a skip: the player has already moved past bonus level 6.
        Player().SetLevel(kBonusLevel + 1);
        platform::Object* root = platform::Object::create("BonusLevelPopup");
        // The object stays inactive while its fields are filled, so the popup does not become
        // active before its three widgets are set.
        root->setActive(false);
        popup = root->addComponent<UIBonusLevel>();
        popup->capture = platform::Object::create("Capture", root)->addComponent<platform::ui::Image>();
        popup->playButton = platform::Object::create("PlayButton", root)->addComponent<platform::ui::Button>();
        popup->nothankButton =
            platform::Object::create("NothankButton", root)->addComponent<platform::ui::Button>();
        root->setActive(true);
        world.step();
        return *popup;
    }

    static Profile& Player() { return *Profile::Instance(); }
    static Kivo::SceneManager& Navigator() { return *Kivo::SceneManager::Instance(); }
    // Changes the shared Config instance, so a test that depends on the switch sets it itself.
    static void SetSwitch(bool on) {
        Kivo::Config::Instance()->ExperiementManager().watchAdsToPlayBonus = on;
    }
    float Scale(const platform::Ref<platform::ui::Button>& button) const {
        return button->transform().localScale().x;
    }

    const std::filesystem::path shippedRoot;
    UIBonusLevel* popup = nullptr;
};

TEST_F(BonusLevelPopupTest, TheWayOnSkipsABonusLevelOnlyWithTheSwitchOn) {
    struct Case {
        const char* what;
        bool switchOn;
        int level;
        bool skipped;
        int levelAfter;
        int requests;  // open the level after it, open the popup over it
    };
    const Case cases[] = {
        {"a bonus level next, switch on", true, kBonusLevel, true, kBonusLevel + 1, 2},
        {"a plain level next, switch on", true, kPlainLevel, false, kPlainLevel, 0},
        {"a bonus level next, switch off as shipped", false, kBonusLevel, false, kBonusLevel, 0},
    };
    for (const Case& c : cases) {
        SetSwitch(c.switchOn);
        Player().SetLevel(c.level);
        // No frame runs between the cases, so requests of an earlier case may still be queued; the
        // difference counts this case alone. The first case moves the level from 6 to 7 and adds
        // 2.
        const int queued = Navigator().QueuedActions();
        EXPECT_EQ(UIBonusLevel::SkipBonusLevel(), c.skipped) << c.what;
        EXPECT_EQ(Player().Level(), c.levelAfter) << c.what;
        EXPECT_EQ(Navigator().QueuedActions() - queued, c.requests) << c.what;
    }
}

TEST_F(BonusLevelPopupTest, OnlyAWatchedAdvertisementPlaysTheSkippedBonusLevel) {
    UIBonusLevel& shown = ShowPopup();
    // Empties the record, so the next look holds just what the click asked for.
    SdkCalls();
    const int queued = Navigator().QueuedActions();

    shown.OnPlayClick();
    EXPECT_EQ(SdkCalls(), std::vector<std::string>{"showRewardAd(RV_Get_SpecialLevel, -1)"});
    reward->onShowFail(1, "no fill");
    // Lets work posted to the main thread run before the next click; without it the level check
    // could pass merely because nothing had been handled yet.
    platform::MainThread::drain();
    shown.OnPlayClick();
    // The last argument tells whether the advertisement was watched to the end; false must not
    // earn the level.
    reward->onReward("closed early", 0, false);
    platform::MainThread::drain();
    EXPECT_EQ(Player().Level(), kBonusLevel + 1) << "a failed or unfinished advertisement changes nothing";
    EXPECT_EQ(Navigator().QueuedActions(), queued);

    // The third click also shows that neither earlier failure left the button dead. This time the
    // level drops from 7 back to 6.
    shown.OnPlayClick();
    reward->onReward("ok", 0, true);
    platform::MainThread::drain();
    EXPECT_EQ(Player().Level(), kBonusLevel);
    EXPECT_EQ(Navigator().QueuedActions() - queued, 3) << "reload the level, close the home overlay and the popup";
}

TEST_F(BonusLevelPopupTest, DecliningLeavesTheBonusLevelBehind) {
    UIBonusLevel& shown = ShowPopup();
    const int queued = Navigator().QueuedActions();
    shown.OnNothankClick();
    // The level stays at 7, so the next play goes on past the skipped level.
    EXPECT_EQ(Player().Level(), kBonusLevel + 1);
    EXPECT_EQ(Navigator().QueuedActions() - queued, 1) << "only the popup closes";
}

TEST_F(BonusLevelPopupTest, PlayGrowsInFirstAndNoThanksTwoSecondsLater) {
    ShowPopup();
    EXPECT_LT(Scale(popup->playButton), 0.1f);
    EXPECT_EQ(Scale(popup->nothankButton), 0.0f);
    // The two runs add up to 3.1 seconds: play is at full size by 1.05 while no-thanks is still at
    // zero, and no-thanks is full by the end.
    world.run(1.05);
    EXPECT_FLOAT_EQ(Scale(popup->playButton), 1.0f);
    EXPECT_EQ(Scale(popup->nothankButton), 0.0f);
    world.run(2.05);
    EXPECT_FLOAT_EQ(Scale(popup->nothankButton), 1.0f);
}

}  // namespace
