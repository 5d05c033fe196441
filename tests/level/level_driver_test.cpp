// The level driver over small templates: what the first frame loads and counts, the win by the ship,
// the loss and the revive, and the win judge's handling of deaths while the squad boards.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/Profile.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Field.h"
#include "level/Finish.h"
#include "level/Level.h"
#include "level/LoseState.h"
#include "level/PlayState.h"
#include "level/StarController.h"
#include "level/WinState.h"
#include "platform/object/Object.h"
#include "platform/time/Time.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Baby;
using Kivo::Gameplay;
using Kivo::Profile;

bool Has(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

class LevelDriver : public level_test::LevelTest {
protected:
    // The baby runs to the ship and gets in.
    static void Board(Baby* baby) {
        baby->ChangeState(Baby::BabyState::Finish);
        baby->Board();
    }
    // The fixture content has no popup scenes, so the navigator's load of it fails with a log line.
    bool LosePopupAsked() const { return log.contains("'LosePopup'"); }
};

TEST_F(LevelDriver, TheFirstFrameLoadsTheProfilesLevelAndPlaysIt) {
    platform::Time::setTimeScale(0.3f);
    StartLevel(1);
    EXPECT_TRUE(In<Kivo::PlayState>()) << "the init state hands over inside its own Enter";
    EXPECT_EQ(platform::Time::timeScale(), 1.0f) << "a slow motion left over from the last load is undone";
    EXPECT_EQ(platform::Time::fixedStep(), platform::Time::kDefaultFixedStep);
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(Has(events, "level_1_home"));
    EXPECT_TRUE(Has(events, "sound_play_on"));
    EXPECT_FALSE(gameplay->Started());
    EXPECT_EQ(Gameplay::Instance.get(), gameplay);
}

TEST_F(LevelDriver, TheProfilesLevelPicksTheTemplateAndPlaysTheLastPastTheList) {
    struct Case {
        int level;
        const char* name;
    };
    for (Case c : {Case{2, "Boss"}, Case{3, "Lonely"}, Case{9, "Lonely"}, Case{0, "Squad"}}) {
        StartLevel(c.level);
        EXPECT_NE(Level().object().name().find(c.name), std::string::npos) << c.level;
        platform::destroy(&gameplay->object());
        world.step();
    }
}

TEST_F(LevelDriver, TheLevelCountsItsSquadCaptivesAndRunes) {
    StartLevel(1);
    EXPECT_EQ(Level().MaxBabyNumber(), 5);
    EXPECT_EQ(Level().MaxWhiteBabyNumber(), 2);
    EXPECT_EQ(Level().BlueBabies().size(), 3u);
    EXPECT_EQ(squad->Babies().size(), 3u);
    EXPECT_EQ(Level().NumberPowerUp(), 1);
    EXPECT_FALSE(Level().HasKey());
    EXPECT_EQ(Level().MaxRedmanNumber(), 0);
    EXPECT_TRUE(Level().noGrass());
    EXPECT_TRUE(Kivo::Field::noGrass);
    EXPECT_FALSE(Level().InWater({0, 0, 0})) << "no lakes";
    EXPECT_NE(Level().StarController(), nullptr) << "added when the template has none";
}

TEST_F(LevelDriver, ARealBossIsWorthFiveKillsOnTopOfItsGuards) {
    StartLevel(2);
    ASSERT_NE(Level().Field(), nullptr);
    EXPECT_TRUE(Level().Field()->IsBoss());
    EXPECT_EQ(Level().MaxRedmanNumber(), 9);
    EXPECT_TRUE(Level().HasKey());
    EXPECT_EQ(Level().LivingEnemies().size(), 5u);
    ASSERT_NE(Level().Field()->Finish(), nullptr);
    EXPECT_FALSE(Level().Field()->Finish()->object().activeSelf()) << "the boss's death ends a boss level";
}

TEST_F(LevelDriver, TheLastBoarderWinsASecondLaterAndTheWinBanksWhatWasEarned) {
    Profile::Instance()->SetKeyAmount(2);
    Profile::Instance()->SetCoinAmount(100);
    StartLevel(1);
    gameplay->KeyEarnedAmount = 2;
    gameplay->CoinEarnedAmount = 35;
    Events();
    for (Baby* baby : Squad()) Board(baby);
    EXPECT_EQ(Profile::Instance()->Level(), 2) << "raised before the win";
    EXPECT_TRUE(In<Kivo::PlayState>());
    world.run(0.9);
    EXPECT_TRUE(In<Kivo::PlayState>());
    world.run(0.2);
    EXPECT_TRUE(In<Kivo::WinState>());
    EXPECT_EQ(Level().StarController()->SaveAmount, 3);
    EXPECT_EQ(Profile::Instance()->KeyAmount(), 3) << "keys are capped at 3";
    EXPECT_EQ(Profile::Instance()->CoinAmount(), 135);
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(Has(events, "level_1_false")) << "the level's rune was left";
    EXPECT_TRUE(Has(events, "level_1_complete_takekey"));
    EXPECT_EQ(Gameplay::DieCount, 0);
    EXPECT_EQ(Gameplay::FailCountByLevel, 0);
    EXPECT_FALSE(Has(SdkCalls(), "review()"));
}

TEST_F(LevelDriver, WinningTheThirdLevelAsksForAReviewOnce) {
    StartLevel(3);
    SdkCalls();
    Board(Squad().front());
    world.run(1.1);
    EXPECT_TRUE(In<Kivo::WinState>());
    EXPECT_TRUE(Has(Events(), "level_3_pickallrune_true"));
    gameplay->Win();
    EXPECT_EQ(Count(SdkCalls(), "review()"), 1);
}

TEST_F(LevelDriver, TheLosePopupOpensOneAndAHalfRealSecondsAfterTheLossEvenInSlowMotion) {
    StartLevel(3);
    SdkCalls();
    platform::Time::setTimeScale(0.3f);
    Squad().front()->OnDead();
    EXPECT_TRUE(In<Kivo::LoseState>());
    EXPECT_TRUE(Has(SdkCalls(), "levelEnd(3, 1)"));
    world.run(1.4);
    EXPECT_FALSE(LosePopupAsked());
    world.run(0.2);
    EXPECT_TRUE(LosePopupAsked());
    EXPECT_EQ(Gameplay::DieCount, 1);
    EXPECT_EQ(Gameplay::FailCountByLevel, 1);
}

TEST_F(LevelDriver, ARevivePlaysOnAndTheRevivedLevelCanEndAgain) {
    StartLevel(3);
    Squad().front()->OnDead();
    Events();
    gameplay->Revive(3);
    EXPECT_TRUE(In<Kivo::PlayState>());
    EXPECT_EQ(Profile::Instance()->ReviveChapterCount(), 1);
    EXPECT_TRUE(Has(Events(), "sound_play_on")) << "the play state is entered again";
    gameplay->Revive(3);
    EXPECT_FALSE(Has(Events(), "sound_play_on")) << "a second revive while playing enters nothing";
    gameplay->Lose();
    EXPECT_TRUE(In<Kivo::LoseState>());
    EXPECT_EQ(Gameplay::DieCount, 2);
    EXPECT_EQ(Gameplay::FailCountByLevel, 1) << "raised once per level";
}

TEST_F(LevelDriver, LosingTheWholeSquadLosesUnlessTheMiniImposterOrABossDeathHoldsIt) {
    struct Case {
        bool miniImposter;
        bool bossDied;
        bool lost;
    };
    for (Case c : {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        StartLevel(1);
        squad->miniImposterActived = c.miniImposter;
        gameplay->SetWinLevel(c.bossDied);
        for (Baby* baby : Squad()) baby->OnDead();
        EXPECT_EQ(In<Kivo::LoseState>(), c.lost) << c.miniImposter << c.bossDied;
        EXPECT_EQ(Profile::Instance()->Level(), 1);
        platform::destroy(&gameplay->object());
        world.step();
    }
}

TEST_F(LevelDriver, ADeathWhileOthersBoardIsNoLossAndTheLastOneOutWinsAtOnce) {
    StartLevel(1);
    const std::vector<Baby*> babies = Squad();
    Board(babies[0]);
    babies[1]->OnDead();
    EXPECT_TRUE(In<Kivo::PlayState>()) << "one aboard: the level is not lost";
    babies[2]->OnDead();
    EXPECT_TRUE(In<Kivo::PlayState>());
    EXPECT_EQ(Profile::Instance()->Level(), 2) << "nobody is left to board: the win comes at once";
    world.run(1.1);
    EXPECT_TRUE(In<Kivo::WinState>());
}

TEST_F(LevelDriver, ADeathWhileABabyRunsToTheShipWaitsForItsBoarding) {
    StartLevel(1);
    const std::vector<Baby*> babies = Squad();
    babies[0]->ChangeState(Baby::BabyState::Finish);
    babies[1]->OnDead();
    babies[2]->OnDead();
    EXPECT_TRUE(In<Kivo::PlayState>());
    EXPECT_EQ(Profile::Instance()->Level(), 1) << "the runner is still on its way";
    babies[0]->Board();
    EXPECT_EQ(Profile::Instance()->Level(), 2);
    world.run(1.1);
    EXPECT_TRUE(In<Kivo::WinState>());
}

}  // namespace
