// The gameplay screen's chapter replay and the hidden unlock of its developer buttons.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/Profile.h"
#include "level/CheckLevelList.h"
#include "level/GameplayScene.h"
#include "platform/math/Vec2.h"
#include "platform/object/Object.h"
#include "platform/prefs/PrefStore.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::GameplayScene;

// Chapters begin at levels 1, 6, 13 and 20, so level 12 goes back to 6 and level 13 stays where it
// is. Zero and negative levels fall back to 1.
TEST(GameplaySceneChapter, AChapterReplayGoesBackToTheFirstLevelOfTheChapter) {
    const std::pair<int, int> cases[] = {{1, 1},   {3, 1},   {5, 1},   {6, 6},   {7, 6}, {12, 6},
                                         {13, 13}, {19, 13}, {20, 20}, {26, 20}, {0, 1}, {-4, 1}};
    for (auto [level, first] : cases) EXPECT_EQ(GameplayScene::ReplayChapterLevel(level), first) << level;
}

// Taps are scaled to a screen 1080 wide before they are judged, so each x on this 540-wide one
// counts double. A tap 10 from the edge is 20 in and hits the corner, while one at 60 is 120 in
// and misses. The numbers run from low x and high y as 1, through high x, to low x and low y as 4.
TEST(GameplaySceneChapter, TapsCountInTheFourCornersOfTheReferenceScreen) {
    const platform::Vec2 small{540, 960};
    EXPECT_EQ(GameplayScene::CornerOf({10, 950}, small), 1);
    EXPECT_EQ(GameplayScene::CornerOf({530, 950}, small), 2);
    EXPECT_EQ(GameplayScene::CornerOf({530, 10}, small), 3);
    EXPECT_EQ(GameplayScene::CornerOf({10, 10}, small), 4);
    EXPECT_EQ(GameplayScene::CornerOf({270, 950}, small), 0) << "an edge is not a corner";
    EXPECT_EQ(GameplayScene::CornerOf({60, 10}, small), 0) << "60 of 540 is 120 reference pixels in";
    EXPECT_EQ(GameplayScene::CornerOf({1070, 1910}, {1080, 1920}), 2);
}

class GameplaySceneUnlock : public level_test::LevelTest {
protected:
    GameplaySceneUnlock() {
        // The flag is static and must be down before the level starts, or an earlier test's unlock
        // would carry over. The destructor clears it again.
        GameplayScene::CheatEnabled = false;
        StartLevel(1);
        platform::Object* button = platform::Object::create("Next");
        // The button starts hidden, so finding it active means that the unlock showed it.
        button->setActive(false);
        gameplay->cheatButtons.emplace_back(button);
        screen = gameplay->object().addComponent<GameplayScene>();
        screen->gameplay = platform::Ref<Kivo::Gameplay>(gameplay);
    }
    ~GameplaySceneUnlock() override { GameplayScene::CheatEnabled = false; }

    bool Shown() const { return gameplay->cheatButtons[0]->activeSelf(); }
    // Taps the whole sequence from position `from` on.
    void TapSequence(std::size_t from = 0) {
        // Starting partway lets a test play just the end of the sequence after a broken count.
        const std::vector<int>& sequence = GameplayScene::CheatSequence();
        for (std::size_t i = from; i < sequence.size(); ++i) screen->CountCheatTap(sequence[i]);
    }

    GameplayScene* screen = nullptr;
};

TEST_F(GameplaySceneUnlock, TenTapsInTheBuildsOrderShowTheButtonsAndKeepThemForLaterRuns) {
    ASSERT_EQ(GameplayScene::CheatSequence().size(), 10u);
    const std::vector<int>& sequence = GameplayScene::CheatSequence();
    // Stops one short of the end: the first nine taps must report false, and the tenth alone
    // reports true and shows the button.
    for (std::size_t i = 0; i + 1 < sequence.size(); ++i) EXPECT_FALSE(screen->CountCheatTap(sequence[i]));
    EXPECT_FALSE(Shown());
    EXPECT_TRUE(screen->CountCheatTap(sequence.back()));
    EXPECT_TRUE(Shown());
    EXPECT_TRUE(GameplayScene::CheatEnabled);
    EXPECT_EQ(platform::PrefStore::getInt("CheatUIActived"), 1);
    // Resetting and loading reads the preferences afresh, so a value that had not been saved would
    // be lost here.
    platform::PrefStore::reset();
    platform::PrefStore::load();
    EXPECT_TRUE(GameplayScene::CheatUIActived()) << "saved for the next start";
}

TEST_F(GameplaySceneUnlock, ATapElsewhereOrAWrongCornerStartsTheCountAgain) {
    const std::vector<int>& sequence = GameplayScene::CheatSequence();
    // Two kinds of wrong tap: 0 is a tap outside the corners, and the second value is a corner
    // that differs from the expected sixth one. Taking it modulo 4 and adding 1 turns 1 into 2, 2
    // into 3, 3 into 4 and 4 into 1.
    for (int wrong : {0, sequence[5] % 4 + 1}) {
        SCOPED_TRACE(wrong);
        for (std::size_t i = 0; i < 5; ++i) screen->CountCheatTap(sequence[i]);
        EXPECT_EQ(screen->CheatCounter(), 5);
        screen->CountCheatTap(wrong);
        EXPECT_EQ(screen->CheatCounter(), 0);
        // The five remaining taps would complete the sequence if the count had been kept at 5.
        TapSequence(5);
        EXPECT_FALSE(Shown()) << "the rest of the sequence alone does not unlock";
        EXPECT_FALSE(GameplayScene::CheatEnabled);
        // Clears whatever count those taps left, so the next round starts from zero.
        screen->CountCheatTap(0);
    }
}

TEST_F(GameplaySceneUnlock, AnUnlockedDeviceShowsTheButtonsOnTheFirstFrame) {
    // Sets the saved flag without any taps, as if an earlier run had unlocked the device.
    GameplayScene::SetCheatUIActived(true);
    platform::Object* button = platform::Object::create("Prev");
    button->setActive(false);
    gameplay->cheatButtons.emplace_back(button);
    auto* later = gameplay->object().addComponent<GameplayScene>();
    later->gameplay = platform::Ref<Kivo::Gameplay>(gameplay);
    world.step();
    EXPECT_TRUE(button->activeSelf());
}

TEST_F(GameplaySceneUnlock, ARestartMovesTheLevelByTheOffset) {
    // The offset is applied to the profile's current level and the result stays there: 1 + 3 = 4,
    // then 4 - 2 = 2.
    screen->Restart(3);
    EXPECT_EQ(Kivo::Profile::Instance()->Level(), 4);
    screen->Restart(-2);
    EXPECT_EQ(Kivo::Profile::Instance()->Level(), 2);
}

}  // namespace

namespace {

class CheckLevelListTest : public level_test::LevelTest {};

TEST_F(CheckLevelListTest, EachListedLevelIsFoundOrNamedAsMissing) {
    auto* check = platform::Object::create("Check")->addComponent<Kivo::CheckLevelList>();
    check->LevelList = "LevelsElementsList";
    check->LevelsPath = "Levels";
    // Lines logged during the setup are dropped, so the texts found below come from the frame that
    // runs the check.
    log.clear();
    world.step();
    EXPECT_TRUE(log.contains("Levels/Squad ok"));
    EXPECT_TRUE(log.contains("Level: Levels/Missingnot found at:Levels"));
}

}  // namespace
