// The boss level of the level fixtures played to its end: the squad's blows reach the real boss through
// its damage interface, as the babies' weapons deal them.
#include <gtest/gtest.h>

#include "combat/Boss.h"
#include "core/Profile.h"
#include "level/Field.h"
#include "level/Level.h"
#include "level/WinState.h"
#include "platform/event/Subscription.h"
#include "platform/time/Time.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Boss;
using Kivo::Profile;

class BossFight : public level_test::LevelTest {
protected:
    // Waits until the boss takes hits again, then strikes it once.
    int Strike(Boss& boss) {
        for (int i = 0; i < 600 && boss.CurrentState() != Boss::State::Idle &&
                        boss.CurrentState() != Boss::State::Attack;
             ++i)
            world.step();
        return boss.TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1));
    }
};

TEST_F(BossFight, FiveBlowsKillTheRealBossAndTwoSecondsLaterTheLevelRisesOnceAndIsWon) {
    StartLevel(2);
    gameplay->LevelStart();
    Boss* boss = Level().Field()->Boss();
    ASSERT_NE(boss, nullptr);
    int deaths = 0;
    platform::Subscription heard = Boss::OnDead.subscribe([&deaths] { ++deaths; });
    world.step();

    for (int left = 4; left >= 0; --left) EXPECT_EQ(Strike(*boss), left);
    EXPECT_EQ(boss->CurrentState(), Boss::State::Dead);
    EXPECT_TRUE(gameplay->WinLevel());
    world.step();
    EXPECT_LT(platform::Time::timeScale(), 1.0f) << "the last blow slows time from the next frame";
    EXPECT_EQ(Profile::Instance()->Level(), 2) << "not before 2 s";

    world.run(1.9);
    EXPECT_EQ(Profile::Instance()->Level(), 2);
    EXPECT_EQ(deaths, 0);
    world.run(0.2);
    EXPECT_EQ(Profile::Instance()->Level(), 3);
    EXPECT_TRUE(In<Kivo::WinState>());
    EXPECT_EQ(deaths, 1);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);

    world.run(2.0);
    EXPECT_EQ(Profile::Instance()->Level(), 3) << "raised once";
    EXPECT_EQ(Strike(*boss), 0) << "a dead boss takes no more hits";
}

}  // namespace
