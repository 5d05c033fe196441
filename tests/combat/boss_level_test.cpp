// The shipped boss levels of chapters 2 and 3, loaded by a seeded profile and fought with the squad's
// blows dealt through the boss's damage interface.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "combat/Boomerang.h"
#include "combat/Boss.h"
#include "combat/BossAttack.h"
#include "combat/GunRedMan.h"
#include "core/AssetManager.h"
#include "core/Profile.h"
#include "level/Field.h"
#include "level/Level.h"
#include "level/WinState.h"
#include "platform/assets/Resources.h"
#include "platform/object/Object.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Boss;
using Kivo::Profile;

struct BossLevel {
    int level;
    Boss::BossType kind;
    int gunmen;
};

class ShippedBossLevel : public level_test::LevelTest, public testing::WithParamInterface<BossLevel> {
protected:
    ShippedBossLevel() {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_CONTENT_ROOT) / "Resources");
        Kivo::AssetManager::ReloadLevelList();
        Kivo::AssetManager* assets = Kivo::AssetManager::Instance();
        assets->walkable = platform::Resources::load<platform::Object>("Level/Walkable");
        assets->grassRenderer = platform::Resources::load<platform::Object>("Level/GrassRenderer");
        assets->side = platform::Resources::load<platform::Object>("Level/Side");
    }
    int Strike(Boss& boss) {
        for (int i = 0; i < 900 && boss.CurrentState() != Boss::State::Idle &&
                        boss.CurrentState() != Boss::State::Attack;
             ++i)
            world.step();
        return boss.TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1));
    }
};

TEST_P(ShippedBossLevel, ItsRealBossFallsToFiveBlowsAndTheLevelIsWonOnce) {
    const BossLevel played = GetParam();
    StartLevel(played.level);
    gameplay->LevelStart();
    ASSERT_TRUE(Level().Field()->IsBoss());
    Boss* boss = Level().Field()->Boss();
    ASSERT_NE(boss, nullptr);
    EXPECT_EQ(boss->bossType, played.kind);
    EXPECT_EQ(static_cast<int>(Level().GunRedmans().size()), played.gunmen);
    EXPECT_NE(boss->CurrentAttack(), nullptr) << "the strategy of its kind";
    if (played.kind == Boss::BossType::Boomerang) {
        EXPECT_EQ(boss->BoomerangePoints().size(), 9u);
    }
    world.step();

    for (int left = 4; left >= 0; --left) EXPECT_EQ(Strike(*boss), left);
    EXPECT_EQ(boss->CurrentState(), Boss::State::Dead);
    world.run(2.1);
    EXPECT_EQ(Profile::Instance()->Level(), played.level + 1);
    EXPECT_TRUE(In<Kivo::WinState>());
    world.run(1.0);
    EXPECT_EQ(Profile::Instance()->Level(), played.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Chapters, ShippedBossLevel,
                         testing::Values(BossLevel{12, Boss::BossType::Boom, 1},
                                         BossLevel{19, Boss::BossType::Boomerang, 0}));

}  // namespace
