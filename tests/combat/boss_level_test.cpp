// The shipped boss levels of chapters 2 and 3, loaded by a seeded profile and fought with the squad's
// blows dealt through the boss's damage interface.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "combat/Boomerang.h"
#include "combat/Boss.h"
#include "combat/BossAttack.h"
#include "combat/GunRedMan.h"
#include "core/AssetManager.h"
#include "core/Profile.h"
#include "level/Baby.h"
#include "level/DeadBody.h"
#include "level/Field.h"
#include "level/Level.h"
#include "level/WinState.h"
#include "platform/assets/Resources.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Boss;
using Kivo::Profile;

// One row of the parameterised fight: the level the profile starts on, and the boss kind and
// number of gunmen its shipped content has to produce.
struct BossLevel {
    int level;
    Boss::BossType kind;
    int gunmen;
};

// Swaps the fixtures' own content for the shipped levels, so a failure below can come from the
// level data as well as from the code.
class ShippedLevel : public level_test::LevelTest {
protected:
    ShippedLevel() {
        // The root has to be switched first: the level list and the three templates below are all
        // looked up by paths relative to it.
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_CONTENT_ROOT) / "Resources");
        Kivo::AssetManager::ReloadLevelList();
        Kivo::AssetManager* assets = Kivo::AssetManager::Instance();
        assets->walkable = platform::Resources::load<platform::Object>("Level/Walkable");
        assets->grassRenderer = platform::Resources::load<platform::Object>("Level/GrassRenderer");
        assets->side = platform::Resources::load<platform::Object>("Level/Side");
    }
};

class ShippedBossLevel : public ShippedLevel, public testing::WithParamInterface<BossLevel> {
protected:
    // Steps until the boss is in one of the two states that accept a hit, then deals 1 damage and
    // returns the health left. The wait is capped at 900 frames; if it runs out, the blow is still
    // dealt and refused, so the unchanged health fails the caller's check instead of hanging the
    // run.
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
    // Kind, gunmen and strategy are checked before the first blow, so a wrongly loaded level shows
    // up here and not as an odd fight.
    EXPECT_EQ(boss->bossType, played.kind);
    EXPECT_EQ(static_cast<int>(Level().GunRedmans().size()), played.gunmen);
    EXPECT_NE(boss->CurrentAttack(), nullptr) << "the strategy of its kind";
    if (played.kind == Boss::BossType::Boomerang) {
        // Nine is the full path; a boomerang boss with fewer points is never set up and would have
        // no health to lose.
        EXPECT_EQ(boss->BoomerangePoints().size(), 9u);
    }
    world.step();

    ASSERT_EQ(boss->armors.size(), 4u);
    // Armour lags the health by one: with 4 left, pieces 0 to 2 are still kinematic and piece 3
    // has dropped; with 1 left none is held. The fifth blow therefore kills without dropping
    // anything.
    for (int left = 4; left >= 0; --left) {
        EXPECT_EQ(Strike(*boss), left);
        // The pieces fall from the last to the first, one a blow.
        for (int piece = 0; piece < 4; ++piece)
            EXPECT_EQ(boss->armors[static_cast<std::size_t>(piece)]->isKinematic(),
                      piece < std::max(left - 1, 0))
                << "piece " << piece << " with " << left << " health left";
    }
    EXPECT_EQ(boss->CurrentState(), Boss::State::Dead);
    // The win comes 2 s after the death, so 2.1 s is just past it. The further second below shows
    // that the level is not raised again.
    world.run(2.1);
    EXPECT_EQ(Profile::Instance()->Level(), played.level + 1);
    EXPECT_TRUE(In<Kivo::WinState>());
    world.run(1.0);
    EXPECT_EQ(Profile::Instance()->Level(), played.level + 1);
}

INSTANTIATE_TEST_SUITE_P(Chapters, ShippedBossLevel,
                         testing::Values(BossLevel{12, Boss::BossType::Boom, 1},
                                         BossLevel{19, Boss::BossType::Boomerang, 0}));

TEST_F(ShippedLevel, AGunmanShootsABabyItSeesFarOffAndItsBulletLogsTheKill) {
    StartLevel(12);
    gameplay->LevelStart();
    ASSERT_EQ(Level().GunRedmans().size(), 1u);
    Kivo::GunRedMan* gunman = Level().GunRedmans().front().get();
    world.step();
    Events();
    // A baby far down the gunman's cone, seen through a low pane of glass.
    Kivo::Baby* baby = Squad().front();
    const platform::Vec3 post = gunman->transform().position();
    // The gunman faces 180 degrees, so minus z is straight ahead. The baby stands 3.5 units out
    // and the glass, 1.5 units out, lies between them.
    baby->Teleport(post + platform::Vec3(0, 0, -3.5f));
    platform::Object* glass = platform::Object::create("Glass");
    glass->setLayer(30);
    glass->transform().setPosition(post + platform::Vec3(0, 0.05f, -1.5f));
    glass->addComponent<platform::BoxCollider>()->setSize({1, 0.1f, 0.1f});
    for (int i = 0; i < 30 && gunman->State() != Kivo::GunRedMan::MState::Attacking; ++i) world.step();
    EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::Attacking) << "it shoots without walking up";
    // Hardly any movement from the post proves that the attack began from where it stood.
    EXPECT_LT(platform::Vec3::distance(gunman->transform().position(), post), 0.05f);
    world.run(1.5);
    EXPECT_EQ(baby->State(), Kivo::Baby::BabyState::Dead);
    const std::vector<std::string> names = Events();
    EXPECT_NE(std::find(names.begin(), names.end(), "level_12_gunman_kill_0"), names.end());
}

TEST_F(ShippedLevel, ACorpseInAGunmansConeSendsItOnItsQuickPathAfterItsPulse) {
    StartLevel(12);
    Kivo::GunRedMan* gunman = Level().GunRedmans().front().get();
    world.step();
    platform::Object* corpse = platform::Object::create("Corpse");
    // The component sits on the parent and the layered collider on a child, so what the cone meets
    // is the part and not the object that carries DeadBody.
    corpse->addComponent<Kivo::DeadBody>();
    platform::Object* part = platform::Object::create("Part", corpse);
    part->setLayer(23);
    part->transform().setPosition(gunman->transform().position() + platform::Vec3(0, 0.1f, -2));
    part->addComponent<platform::SphereCollider>()->setRadius(0.2f);
    world.step();
    world.step();
    EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::BrainStorm);
    // The two samples bracket the 1 s pulse: 0.8 s is still inside it, and 0.8 + 0.4 = 1.2 s is
    // past it.
    world.run(0.8);
    EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::BrainStorm) << "the caution pulse lasts 1 s";
    world.run(0.4);
    EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::QuickPatrol);
}

TEST_F(ShippedLevel, AKnockedBackGunmanTurnsToItsAttackerUnlessFrozenMeanwhile) {
    StartLevel(12);
    Kivo::GunRedMan* gunman = Level().GunRedmans().front().get();
    world.step();
    platform::Object* hitter = platform::Object::create("Hitter");
    hitter->transform().setPosition(gunman->transform().position() + platform::Vec3(1, 0, 0));
    // Both passes use the same gunman, so the second starts from the QuickPatrol in which the
    // first ended. Health is put back to 3 each time, which is why both blows leave 2.
    for (const bool frozen : {false, true}) {
        gunman->health = 3;
        gunman->SetAttacker(&hitter->transform());
        EXPECT_EQ(gunman->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {-1, 0, 0}, 1)), 2);
        EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::Hited);
        // The freeze arrives while the knock-back is still running, so the knock-back's end falls
        // due in a state it must not overwrite.
        if (frozen) gunman->ChangeState(Kivo::GunRedMan::MState::Freeze);
        world.run(0.6);
        if (frozen) {
            EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::Freeze)
                << "the knock-back's end leaves it frozen";
            // The interrupted state is remembered, here the knock-back itself.
            EXPECT_EQ(gunman->LastFreezeState(), Kivo::GunRedMan::MState::Hited);
        } else {
            world.run(2.0);
            EXPECT_EQ(gunman->State(), Kivo::GunRedMan::MState::QuickPatrol);
        }
        world.step();
    }
}

TEST_F(ShippedLevel, APostGunmanSweepsItsConeFromSideToSide) {
    StartLevel(12);
    Kivo::GunRedMan* gunman = Level().GunRedmans().front().get();
    world.step();
    ASSERT_EQ(gunman->State(), Kivo::GunRedMan::MState::Idle);
    // Reads the transform afresh at each call, so the checks below see the current heading.
    const auto yaw = [gunman] { return gunman->transform().eulerAngles().y; };
    EXPECT_NEAR(yaw(), 180, 0.5f);
    // Half of the 90 degrees it covers less its 45-degree cone, at 10 degrees a second.
    world.run(2.4);
    // (90 - 45) / 2 = 22.5 degrees takes 2.25 s at 10 degrees a second. At 2.4 s it has not
    // started back, so it rests at the side before turning.
    EXPECT_NEAR(yaw(), 202.5f, 0.5f);
    world.run(5.0);
    EXPECT_NEAR(yaw(), 180, 5.0f) << "on its way to the other side";
}

}  // namespace
