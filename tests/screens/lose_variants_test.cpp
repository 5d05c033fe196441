// The dormant lose popups: the boss dot's marker, the third experiment's own count of paid revives and its
// chapter replay, and the one way out of the simpler variants.

#include <gtest/gtest.h>

#include "core/Profile.h"
#include "level/Gameplay.h"
#include "level/GameplayScene.h"
#include "platform/object/Object.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "screens/UILose4.h"
#include "screens/UILoseC.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Profile;

// The boss dot rule is checked as a plain function; the two popups are tested over a lost level. A
// popup's root is made inactive, given its component and fields, and then shown, since its price
// and buttons are worked out at that moment. Afterwards the handlers are called directly and the
// profile tells what was paid, revived or replayed.
class LoseVariantsTest : public level_test::LevelTest {
protected:
    // The gameplay scene is added because these popups can replay the whole chapter. The balance
    // and the revive count have to be in the profile before the popup is shown.
    void LoseLevel(int level, int saved, int chapterRevives) {
        StartLevel(level);
        gameplay->object().addComponent<Kivo::GameplayScene>();
        Profile::Instance()->SetCoinAmount(saved);
        Profile::Instance()->SetReviveChapterCount(chapterRevives);
        gameplay->Lose();
    }
    // A popup that is already active must be switched off before this is called again, or it won't
    // count as a new show.
    template <class P>
    static P& Show(P* popup) {
        popup->object().setActive(true);
        return *popup;
    }
    static platform::Object& Hidden(const char* name) {
        platform::Object* root = platform::Object::create(name);
        root->setActive(false);
        return *root;
    }
};

TEST(LoseVariantBossDot, TheBossDotKeepsItsMarkerOnBossLevels) {
    // Bosses stand on level 5 and then on each seventh level after it; the false list holds direct
    // neighbours such as 4, 6, 11 and 13.
    for (int level : {5, 12, 19, 26}) EXPECT_TRUE(Kivo::LoseVariant::BossDot(level)) << level;
    for (int level : {1, 4, 6, 11, 13, 20}) EXPECT_FALSE(Kivo::LoseVariant::BossDot(level)) << level;
}

TEST_F(LoseVariantsTest, TheThirdExperimentCountsItsOwnPaidRevivesAndReplaysTheChapter) {
    LoseLevel(8, 1000, 1);
    platform::Object& root = Hidden("LosePopupC");
    platform::Object* gem = platform::Object::create("GemReviveButton", &root);
    platform::Object::create("Label", gem)->addComponent<platform::ui::Text>();
    auto* popup = root.addComponent<Kivo::UILoseC>();
    popup->gemReviveButton = platform::Ref<platform::ui::Button>(gem->addComponent<platform::ui::Button>());
    popup->closeButtonBottom = platform::Ref<platform::Object>(platform::Object::create("Bottom", &root));
    popup->closeButtonRight = platform::Ref<platform::Object>(platform::Object::create("Right", &root));
    // The main popup's count is set apart on purpose: with 2 paid revives it would ask 1400, so a
    // price of 300 can come just from this popup's own count of 0.
    Kivo::UILose::ReviveCount = 2;
    Show(popup);
    EXPECT_EQ(popup->reviveGem(), 300) << "priced by its own count, not the main popup's";
    EXPECT_TRUE(popup->closeButtonBottom->activeSelf());
    EXPECT_FALSE(popup->closeButtonRight->activeSelf());
    popup->OnGemReviveButtonClicked();
    EXPECT_EQ(Kivo::UILoseC::PaidRevives(), 1);
    EXPECT_EQ(Kivo::UILose::ReviveCount, 2);
    EXPECT_EQ(Profile::Instance()->CoinAmount(), 700);

    // The revive put the level back into play, so it is lost again first. The new show then prices
    // from one paid revive, which gives 600.
    gameplay->Lose();
    popup->object().setActive(false);
    Show(popup);
    EXPECT_EQ(popup->reviveGem(), 600);
    popup->OnReplayButtonClicked();
    // Level 8 belongs to the chapter of levels 6 to 12, so the replay goes back to 6 and clears
    // both revive counts.
    EXPECT_EQ(Profile::Instance()->Level(), 6) << "back to the chapter's first level";
    EXPECT_EQ(Profile::Instance()->ReviveChapterCount(), 0);
    EXPECT_EQ(Kivo::UILoseC::PaidRevives(), 0);
}

TEST_F(LoseVariantsTest, TheFourthExperimentTakesOneWayOutAndItsReplayNeedsMoreThan300Coins) {
    // Exactly 300 coins is the edge case: the replay needs more than that, so its button stays
    // off.
    LoseLevel(8, 300, 1);
    platform::Object& root = Hidden("LosePopup4");
    auto* popup = root.addComponent<Kivo::UILose4>();
    popup->gemReplayButton = platform::Ref<platform::ui::Button>(
        platform::Object::create("GemReplay", &root)->addComponent<platform::ui::Button>());
    Show(popup);
    EXPECT_FALSE(popup->gemReplayButton->interactable());
    // The first call takes the chapter's revives from 1 to 2. A second revive would make it 3, and
    // losing the progress would send the player back to level 6.
    popup->OnFreeRevive();
    popup->OnFreeRevive();
    popup->OnLoseProgress();
    EXPECT_EQ(Profile::Instance()->ReviveChapterCount(), 2) << "one revive";
    EXPECT_EQ(Profile::Instance()->Level(), 8) << "no chapter replay after it";
}

}  // namespace
