// A baby's attack on a level: the target its attack collider picks, the offers it refuses, the melee hit's
// damage type by the pose it strikes from, the giant's kick, and what its death leaves its target.
#include <gtest/gtest.h>

#include <vector>

#include "combat/Boss.h"
#include "combat/DragonKickWeapon.h"
#include "combat/Weapon.h"
#include "combat/WeaponController.h"
#include "level/Baby.h"
#include "level/BabyAttackCollider.h"
#include "level/IDamage.h"
#include "level/Level.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/time/Time.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Baby;
using Kivo::DamageInfo;
using Kivo::DamageType;
using State = Baby::BabyState;
using platform::Vec3;

// An enemy that records the hits it takes.
class FakeEnemy : public platform::Behaviour, public Kivo::IDamage {
public:
    int GetHealth() override { return health; }
    // Health is not clamped and the enemy never dies by itself: it starts at 3, and a fourth hit
    // of 1 would return -1. Every hit is kept in order, so a test can count strikes and look at
    // each one's type.
    int TakeDamage(DamageInfo info) override {
        hits.push_back(info);
        return health -= info.Damage;
    }
    platform::Transform* Attacker() override { return attacker.get(); }
    void SetAttacker(platform::Transform* value) override { attacker = platform::Ref<platform::Transform>(value); }
    bool Attacking() override { return attacking; }

    int health = 3;
    bool attacking = false;
    std::vector<DamageInfo> hits;
    platform::Ref<platform::Transform> attacker;
};

// The layer decides the part the sphere plays: the enemy layer makes a target, the block and
// attack blocker layers make an obstacle. The transform is placed before the collider is added.
platform::Object* Solid(const char* name, Vec3 at, int layer, float radius = 0.1f) {
    platform::Object* object = platform::Object::create(name);
    object->setLayer(layer);
    object->transform().setPosition(at);
    object->addComponent<platform::SphereCollider>()->setRadius(radius);
    return object;
}

class BabyAttack : public level_test::LevelTest {
protected:
    // Enemies stand before the level loads, so the level counts them among its living ones.
    FakeEnemy* Enemy(Vec3 at) {
        platform::Object* object = Solid("Guard", at, Kivo::BabyAttackCollider::EnemyLayer);
        object->setTag("Enemy");
        return object->addComponent<FakeEnemy>();
    }

    // A squad baby at the origin with a weapon slot and a target finder, past its first frame; attacked by
    // `attacker` from the start when given.
    Baby* Fighter(platform::Transform* attacker = nullptr) {
        platform::Object* object = platform::Object::create("Fighter", &Level().object());
        // Kept inactive while it is put together, so the weapon slot, the target finder and the
        // attacker are all set when it wakes. Otherwise its first search could run before
        // `attacker` is known, and the refusal test relies on that search meeting a baby already
        // under attack.
        object->setActive(false);
        object->setLayer(10);
        platform::Object* hand = platform::Object::create("WeaponHolder", object);
        object->addComponent<Kivo::WeaponController>()->weaponHolder =
            platform::Ref<platform::Transform>(&hand->transform());
        platform::Object* finder = platform::Object::create("AttackCollider", object);
        auto* search = finder->addComponent<Kivo::BabyAttackCollider>();
        Baby* baby = object->addComponent<Baby>();
        baby->attackCollider = platform::Ref<Kivo::BabyAttackCollider>(search);
        baby->SetAttacker(attacker);
        object->setActive(true);
        world.step();
        return baby;
    }

    // Enemies the level should count must be placed before this call; one placed after it is
    // reached only through a direct CollisionEnemy call.
    void Begin() {
        StartLevel(1);
        fighter = Fighter();
    }

    Baby* fighter = nullptr;
};

TEST_F(BabyAttack, TheNearestEnemyInRangeIsStruckAndTheNextSearchWaitsTwoSecondsOfSearching) {
    // The distances from the baby at the origin are 0.6, 0.4 and 1.0: two in range, of which the
    // one at 0.4 must win, and one out of range although nothing stands in between.
    FakeEnemy* far = Enemy({0.6f, 0, 0});
    FakeEnemy* near = Enemy({0, 0, 0.4f});
    FakeEnemy* outOfRange = Enemy({0, 0, -1.0f});
    Begin();
    ASSERT_NE(fighter->HeldWeapon(), nullptr);
    world.step();
    EXPECT_EQ(fighter->State(), State::Attack);
    EXPECT_EQ(near->Attacker(), &fighter->transform());
    world.run(0.35);
    ASSERT_EQ(near->hits.size(), 1u) << "0.3 s after the strike began";
    EXPECT_EQ(near->hits[0].DamageType, DamageType::Normal);
    EXPECT_EQ(near->hits[0].Damage, 1);
    EXPECT_NEAR(near->hits[0].Direction.z, 1.0f, 1e-4f) << "the dash's flat direction";
    EXPECT_TRUE(far->hits.empty());
    EXPECT_TRUE(outOfRange->hits.empty());
    world.run(0.3);
    EXPECT_EQ(fighter->State(), State::Dummy) << "a squad that is not running hides after the strike";
    // The strike made the baby this enemy's attacker, as checked above. Clearing it leaves the
    // enemy unclaimed for the next search.
    near->SetAttacker(nullptr);
    // This brings the time since the strike began to about 2.35 s. Had the 2 s wait run on during
    // the strike, a second strike would have begun at 2.0 s and landed at 2.3 s, so a single hit
    // here shows the pause. The 0.7 s after it leads to 3.05 s, enough for the second hit.
    world.run(1.7);
    EXPECT_EQ(near->hits.size(), 1u) << "the next search comes after 2 s of searching, which the strike paused";
    world.run(0.7);
    EXPECT_EQ(near->hits.size(), 2u);
}

TEST_F(BabyAttack, ARefusedOfferStillWaitsTwoSecondsForTheNext) {
    FakeEnemy* guard = Enemy({0, 0, 0.5f});
    StartLevel(1);
    platform::Object* other = platform::Object::create("OtherGuard");
    Baby* baby = Fighter(&other->transform());
    EXPECT_NE(baby->State(), State::Attack) << "attacked itself, it does not strike";
    // With the attacker gone only the wait can hold the baby back. The offer was used up in
    // Fighter's first frame, so 1.8 s is still too early and 2.1 s is past the 2 s mark.
    baby->SetAttacker(nullptr);
    world.run(1.8);
    EXPECT_NE(baby->State(), State::Attack);
    world.run(0.3);
    EXPECT_EQ(baby->State(), State::Attack);
    EXPECT_EQ(guard->Attacker(), &baby->transform());
}

TEST_F(BabyAttack, AnEnemyBehindABlockIsNeverOffered) {
    FakeEnemy* hidden = Enemy({0, 0, 0.6f});
    // The crate sits halfway on the straight line to the enemy, which at 0.6 would be in range.
    // The 2.5 s run covers the first search and the one after the 2 s wait.
    Solid("Crate", {0, 0, 0.3f}, Kivo::BabyAttackCollider::BlockLayer);
    Begin();
    world.run(2.5);
    EXPECT_TRUE(hidden->hits.empty());
    EXPECT_NE(fighter->State(), State::Attack);
}

TEST_F(BabyAttack, AnOfferIsRefusedWhileSomethingForbidsTheStrike) {
    StartLevel(1);
    platform::Object* stranger = platform::Object::create("Stranger");
    struct Case {
        const char* why;
        // Returns what it put in the way, if anything.
        platform::Object* (*arrange)(Baby&, FakeEnemy&, platform::Object&);
        bool strikes;
        // Runs once the enemy has started (a boss stands idle at its start).
        void (*afterStart)(FakeEnemy&) = nullptr;
    };
    // The first row is the control: the same setup does strike when nothing is in the way, so each
    // refusal below comes from its own arrangement. In the last row a low attackAnimationTime
    // stands for a recent strike; the stealth test sets 10 to have its offers accepted.
    const Case cases[] = {
        {"nothing forbids it", [](Baby&, FakeEnemy&, platform::Object&) -> platform::Object* { return nullptr; },
         true},
        {"a boss that is neither idle nor striking",
         [](Baby&, FakeEnemy& enemy, platform::Object&) -> platform::Object* {
             enemy.object().addComponent<Kivo::Boss>();
             return nullptr;
         },
         false,
         [](FakeEnemy& enemy) { enemy.object().getComponent<Kivo::Boss>()->ChangeState(Kivo::Boss::State::Win); }},
        {"an enemy already attacks the baby",
         [](Baby& baby, FakeEnemy&, platform::Object& other) -> platform::Object* {
             baby.SetAttacker(&other.transform());
             return nullptr;
         },
         false},
        {"a see-through barrier stands between",
         [](Baby&, FakeEnemy&, platform::Object&) -> platform::Object* {
             return Solid("Glass", {0, 0, 0.25f}, Baby::AttackBlockerLayer);
         },
         false},
        {"the last strike's animation still plays",
         [](Baby& baby, FakeEnemy&, platform::Object&) -> platform::Object* {
             baby.attackAnimationTime = 0.3f;
             return nullptr;
         },
         false},
    };
    for (const Case& c : cases) {
        FakeEnemy* guard = Enemy({0, 0, 0.5f});
        Baby* baby = Fighter();
        // The baby's own search is switched off, so the only offer it gets is the CollisionEnemy
        // call below, made after the obstacle is in place.
        baby->AttackCollider()->enable = false;
        platform::Object* obstacle = c.arrange(*baby, *guard, *stranger);
        // A boss added by `arrange` starts in this step. Changing its state any earlier would be
        // undone by its start, which is why `afterStart` comes next.
        world.step();
        if (c.afterStart) c.afterStart(*guard);
        baby->CollisionEnemy(guard, &guard->object());
        EXPECT_EQ(baby->State() == State::Attack, c.strikes) << c.why;
        // Each round removes what it made, so a leftover guard or glass cannot decide the next
        // case. `obstacle` is null in the rows that put nothing in the way, and `stranger` stays
        // because the rows share it.
        for (platform::Object* gone : {&guard->object(), &baby->object(), obstacle})
            if (gone) platform::destroy(gone);
        world.step();
    }
}

TEST_F(BabyAttack, AStrikeOutOfHidingOrWaterIsAStealthyOne) {
    Begin();
    // Outside the level's living enemies: only the offers below reach the baby.
    FakeEnemy* guard = Enemy({0, 0, 0.5f});
    struct Case {
        State from;
        DamageType dealt;
    };
    for (Case c : {Case{State::Dummy, DamageType::Stealth}, Case{State::Swim, DamageType::WaterStealth},
                   Case{State::Idle, DamageType::Normal}}) {
        guard->hits.clear();
        guard->SetAttacker(nullptr);
        // The pose is set before the offer because the damage type follows from the state the
        // strike starts in, not from Attack, which the baby is in when the hit lands.
        fighter->ChangeState(c.from);
        fighter->attackAnimationTime = 10;
        fighter->CollisionEnemy(guard, &guard->object());
        world.run(0.35);
        ASSERT_EQ(guard->hits.size(), 1u) << static_cast<int>(c.from);
        EXPECT_EQ(guard->hits[0].DamageType, c.dealt) << static_cast<int>(c.from);
        // With the 0.35 s above this makes 0.75 s, past the end of the strike, so the next pose is
        // not set in the middle of one.
        world.run(0.4);
    }
}

TEST_F(BabyAttack, TheGiantsKickDealsKickSoonAndAHitOnTheBossCancelsIt) {
    Begin();
    // Outside the level's living enemies: only the offers below reach the baby.
    FakeEnemy* guard = Enemy({0, 0, 0.5f});
    ASSERT_TRUE(fighter->SetWeapon("DragonKick"));
    fighter->ChangeState(State::Dummy);
    fighter->CollisionEnemy(guard, &guard->object());
    // 0.15 s is long enough for a kick at 0.1 s but too short for the ordinary melee hit at 0.3 s,
    // so a hit here proves the kick's own timing.
    world.run(0.15);
    ASSERT_EQ(guard->hits.size(), 1u) << "0.1 s of real time";
    EXPECT_EQ(guard->hits[0].DamageType, DamageType::Kick) << "even out of hiding";
    world.run(0.6);
    guard->SetAttacker(nullptr);
    fighter->ChangeState(State::Idle);
    fighter->CollisionEnemy(guard, &guard->object());
    // Called in the same frame as the offer, while the kick is still pending. The 0.3 s that
    // follow are well past the 0.1 s it needs, so a count still at 1 means it was dropped and not
    // just late.
    fighter->HeldWeapon()->StopAttackDamage();
    world.run(0.3);
    EXPECT_EQ(guard->hits.size(), 1u) << "the pending kick was cancelled";
}

TEST_F(BabyAttack, ADeadBabyIsNoOnesTargetAnyMoreAndDropsItsWeapon) {
    FakeEnemy* guard = Enemy({0, 0, 0.5f});
    FakeEnemy* other = Enemy({0.5f, 0, 0});
    Begin();
    world.step();
    ASSERT_EQ(guard->Attacker(), &fighter->transform());
    // The baby is now attacker of both enemies, though it struck at only one. Its death must
    // release the two alike, or the second would stay claimed by a dead baby.
    other->SetAttacker(&fighter->transform());
    // Taken while the baby still holds the weapon, because the checks below look at the model
    // after it has been dropped.
    platform::Object& model = *fighter->HeldWeapon()->model;
    fighter->TakeDamage(DamageInfo(DamageType::Normal, Vec3::forward(), 1));
    EXPECT_EQ(guard->Attacker(), nullptr);
    EXPECT_EQ(other->Attacker(), nullptr);
    EXPECT_EQ(&model.transform().parent()->object(), &gameplay->object()) << "it lies under the level driver";
    EXPECT_FALSE(model.getComponent<platform::RigidBody>()->isKinematic());
}

}  // namespace
