// The babies' shooting weapons: when each family's shot leaves (real or game time), what it costs in
// ammunition, the machine gun's volley, the boomerang's ellipse and the bomb's lost throw.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "combat/BabyBullet.h"
#include "combat/BombWeapon.h"
#include "combat/ElectricBullet.h"
#include "combat/GunWeapon.h"
#include "combat/MachineGun.h"
#include "combat/RangeWeapon.h"
#include "combat/WeaponController.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Search.h"
#include "platform/time/Time.h"
#include "tests/combat/EnemyWorld.h"
#include "tests/core/CoreTest.h"

namespace {

using platform::Object;
using platform::Vec3;

// Gives each test one shared shot template, an enemy to aim at and a count of ammunition events.
// Seen from the origin the enemy is 3 across and 4 ahead, a flat distance of 5, so flat directions
// come out as 0.6 and 0.8.
class RangedWeapons : public core_test::CoreTest {
protected:
    RangedWeapons() {
        bulletTemplate = Object::create("BulletTemplate");
        // Switched off before its components are added, so the template never acts as a shot. The
        // bullet counts below also rely on findAll passing over it.
        bulletTemplate->setActive(false);
        // Without gravity a bullet keeps the velocity it left with, so the tests can read it some
        // time after the shot.
        bulletTemplate->addComponent<platform::RigidBody>()->setUseGravity(false);
        bulletTemplate->addComponent<Kivo::BabyBullet>();
        enemy = Object::create("Enemy");
        enemy->transform().setPosition({3.0f, 1.0f, 4.0f});
        // The event is shared by all weapons, not tied to one, so the counter covers whichever
        // weapon a test arms.
        amounts = Kivo::Weapon::OnAmountChanged.subscribe(
            platform::Handler<Kivo::Weapon*>([this](Kivo::Weapon*) { ++amountEvents; }));
    }

    // Puts a new weapon of the given family on its own object at the origin, firing clones of the
    // shared template. Weapons armed earlier in the same test stay in the scene.
    template <class W>
    W* Arm() {
        Object* holder = Object::create("Weapon");
        auto* weapon = holder->addComponent<W>();
        weapon->bulletTemplate = platform::Ref<Kivo::BabyProjectile>(bulletTemplate->getComponent<Kivo::BabyBullet>());
        return weapon;
    }

    // Searches the scene anew on each call, so a result taken before a shot does not grow when the
    // shot leaves.
    static std::vector<Kivo::BabyBullet*> Bullets() { return platform::findAll<Kivo::BabyBullet>(); }

    Object* bulletTemplate = nullptr;
    Object* enemy = nullptr;
    int amountEvents = 0;
    // The handler captures the fixture, so the subscription is kept in it; declared last, it is
    // the first member destroyed.
    platform::Subscription amounts;
};

TEST_F(RangedWeapons, EachFamilysShotLeavesAfterItsOwnKindOfDelay) {
    struct Case {
        const char* what;
        float timeScale;
        double notYet;    // real seconds after the attack with no shot yet
        double leftBy;    // real seconds by which the shot has left
    };
    // A gun waits 0.2 s of game time. At a time scale of 0.3 that is 0.2 / 0.3, about 0.67 s of
    // real time, hence the window from 0.6 to 0.75.
    const Case gunCases[] = {
        {"gun, normal time", 1.0f, 0.15, 0.25},
        {"gun in slow motion: 0.2 s of game time", 0.3f, 0.6, 0.75},
    };
    for (const Case& c : gunCases) {
        platform::Time::setTimeScale(c.timeScale);
        Kivo::PistolGun* gun = Arm<Kivo::PistolGun>();
        // Bullets from the case before may still be flying, so each case compares with the count
        // at its own start.
        const std::size_t before = Bullets().size();
        gun->Attack(nullptr, enemy, Kivo::DamageType::Stealth);
        EXPECT_EQ(gun->M_Amount(), 2) << c.what << ": counted at once";
        world.run(c.notYet);
        EXPECT_EQ(Bullets().size(), before) << c.what;
        world.run(c.leftBy - c.notYet);
        EXPECT_EQ(Bullets().size(), before + 1) << c.what;
    }
    // A thrown weapon waits 0.2 s of real time, so slow motion leaves its window where it was. The
    // same 0.3 scale that held the gun back must make no difference here.
    const Case rangeCases[] = {
        {"thrown, normal time", 1.0f, 0.15, 0.25},
        {"thrown in slow motion: 0.2 s of real time", 0.3f, 0.15, 0.25},
    };
    for (const Case& c : rangeCases) {
        platform::Time::setTimeScale(c.timeScale);
        Kivo::Shuriken* star = Arm<Kivo::Shuriken>();
        const std::size_t before = Bullets().size();
        star->Attack(nullptr, enemy, Kivo::DamageType::Normal);
        world.run(c.notYet);
        EXPECT_EQ(Bullets().size(), before) << c.what;
        world.run(c.leftBy - c.notYet);
        EXPECT_EQ(Bullets().size(), before + 1) << c.what;
    }
    // The time scale is global, and the last case left it at 0.3.
    platform::Time::setTimeScale(1.0f);
}

TEST_F(RangedWeapons, AGunShotFliesFlatAtTheEnemyCarryingTheAttacksTypeAndCountsDownItsAmmunition) {
    Kivo::PistolGun* gun = Arm<Kivo::PistolGun>();
    gun->transform().setPosition({0.0f, 0.5f, 0.0f});
    gun->Attack(nullptr, enemy, Kivo::DamageType::Stealth);
    world.run(0.25);
    ASSERT_EQ(Bullets().size(), 1u);
    Kivo::BabyBullet* bullet = Bullets()[0];
    EXPECT_EQ(bullet->DamageType(), Kivo::DamageType::Stealth);
    const Vec3 v = bullet->getComponent<platform::RigidBody>()->velocity();
    // A speed of 10 along the flat direction (0.6, 0, 0.8) gives 6 and 8. The gun stands at 0.5
    // and the enemy at 1, so a y of 0 shows that the difference in height is dropped.
    EXPECT_NEAR(v.x, 6.0f, 1e-3f);
    EXPECT_NEAR(v.y, 0.0f, 1e-3f) << "flat, though the enemy stands higher";
    EXPECT_NEAR(v.z, 8.0f, 1e-3f);
    EXPECT_EQ(amountEvents, 1);
    // Ammunition goes down at the attack and not when the shot leaves, so two attacks in a row
    // take the remaining 2 to 0 without any time passing.
    gun->Attack(nullptr, enemy, Kivo::DamageType::Normal);
    gun->Attack(nullptr, enemy, Kivo::DamageType::Normal);
    EXPECT_EQ(gun->M_Amount(), 0);
}

TEST_F(RangedWeapons, ANewWeaponInTheHandDropsAPendingGunShot) {
    Kivo::PistolGun* gun = Arm<Kivo::PistolGun>();
    gun->Attack(nullptr, enemy, Kivo::DamageType::Normal);
    // Destroyed at once, well inside the 0.2 s delay. The pending shot must go with its gun, since
    // the run after this is long enough for it to have left.
    platform::destroy(&gun->object());
    world.run(0.5);
    EXPECT_TRUE(Bullets().empty());
}

TEST_F(RangedWeapons, TheMachineGunsVolleyTurnsItsBulletsBy15Or30DegreesAndCostsOneShot) {
    struct Case {
        int side;
        bool otherSide;
        std::array<float, 3> angles;
    };
    // The first bullet goes straight and the second turns 15 degrees to the chosen side. The third
    // turns 30 degrees to that side, or 15 to the opposite one when otherSide is set: side 1 gives
    // 0, 15, 30 or 0, 15, -15. Side -1 mirrors both.
    for (Case c : {Case{1, false, {0, 15, 30}}, Case{-1, false, {0, -15, -30}}, Case{1, true, {0, 15, -15}},
                   Case{-1, true, {0, -15, 15}}})
        EXPECT_EQ(Kivo::MachineGun::VolleyAngles(c.side, c.otherSide), c.angles) << c.side << c.otherSide;

    Kivo::MachineGun* gun = Arm<Kivo::MachineGun>();
    gun->Attack(nullptr, enemy, Kivo::DamageType::Normal);
    world.run(0.25);
    ASSERT_EQ(Bullets().size(), 3u) << "three bullets at once";
    EXPECT_EQ(gun->M_Amount(), 2) << "one unit per volley";
    EXPECT_EQ(amountEvents, 1);
    world.run(0.3);
    // The bullets also climb towards the enemy, so both directions are flattened to the ground
    // before the turn between them is measured.
    const Vec3 target = Vec3{3.0f, 0.0f, 4.0f}.normalized();
    std::vector<float> turns;
    for (Kivo::BabyBullet* bullet : Bullets()) {
        const Vec3 v = bullet->getComponent<platform::RigidBody>()->velocity();
        EXPECT_NEAR(v.magnitude(), 10.0f, 1e-3f);
        EXPECT_GT(v.y, 0.0f) << "aimed in full 3D at the enemy's height";
        const Vec3 flat{v.x, 0.0f, v.z};
        // Rounding can push the dot product of two unit vectors slightly past 1, where acos would
        // return NaN.
        const float cosine = std::clamp(Vec3::dot(flat.normalized(), target), -1.0f, 1.0f);
        // acos has no sign, so a turn to the left and one to the right read the same: 0, 15, -15
        // becomes 0, 15, 15. Rounding to whole degrees is what allows the exact comparisons below.
        turns.push_back(std::round(std::acos(cosine) * 180.0f / 3.14159265f));
    }
    std::sort(turns.begin(), turns.end());
    ASSERT_EQ(turns.size(), 3u);
    EXPECT_EQ(turns[0], 0.0f) << "one bullet straight at where the enemy stood";
    EXPECT_EQ(turns[1], 15.0f);
    // The attack takes no side as an argument, so either shape of volley is accepted: 15 for a
    // third bullet on the opposite side, 30 for one further out on the same side.
    EXPECT_TRUE(turns[2] == 15.0f || turns[2] == 30.0f);
}

TEST_F(RangedWeapons, TheBoomerangFliesAThinEllipseOutToTheEnemyAndBackToTheHand) {
    const Vec3 hand{1.0f, 0.5f, 0.0f};
    const Vec3 dir{0.0f, 0.0f, 1.0f};
    struct Case {
        float timer;
        Vec3 at;
    };
    // One flight lasts 1 s here and reaches 4 ahead. The four points lie on an ellipse centred 2
    // ahead of the hand, with half axes of 2 along the flight and 0.2 across it: out on the right
    // at a quarter, the far end at a half, back on the left at three quarters.
    for (Case c : {Case{0.0f, {1.0f, 0.5f, 0.0f}}, Case{0.25f, {1.2f, 0.5f, 2.0f}}, Case{0.5f, {1.0f, 0.5f, 4.0f}},
                   Case{0.75f, {0.8f, 0.5f, 2.0f}}}) {
        const Vec3 p = Kivo::BoomerangWeapon::FlightPoint(hand, dir, 4.0f, c.timer, 1.0f);
        EXPECT_NEAR(p.x, c.at.x, 1e-4f) << c.timer;
        EXPECT_NEAR(p.y, c.at.y, 1e-4f) << c.timer;
        EXPECT_NEAR(p.z, c.at.z, 1e-4f) << c.timer;
    }
}

TEST_F(RangedWeapons, ABombWeaponWithoutBombsIgnoresAttacksAndACancelledThrowIsLost) {
    Object* holder = Object::create("Bombs");
    auto* bombs = holder->addComponent<Kivo::BombWeapon>();
    bombs->bulletTemplate = platform::Ref<Kivo::BabyProjectile>(bulletTemplate->getComponent<Kivo::BabyBullet>());
    bombs->Attack(nullptr, enemy, Kivo::DamageType::Normal);
    // The count runs 3, 2, 1, 0 through this test: the cancelled throw takes the first bomb, the
    // two that leave take the others, and the last attack finds none.
    EXPECT_EQ(bombs->M_Amount(), 2);
    // Called before any time has passed, so the throw is still waiting when it is cancelled.
    bombs->StopAttackDamage();
    world.run(0.5);
    EXPECT_TRUE(Bullets().empty()) << "the throw is gone";
    EXPECT_EQ(bombs->M_Amount(), 2) << "and its bomb with it";
    EXPECT_EQ(log.count(platform::LogSeverity::Info, "StopAttackDamage: "), 1);

    bombs->Attack(nullptr, enemy, Kivo::DamageType::Normal);
    world.run(0.5);
    EXPECT_EQ(Bullets().size(), 1u);
    bombs->Attack(nullptr, enemy, Kivo::DamageType::Normal);
    world.run(0.5);
    EXPECT_EQ(bombs->M_Amount(), 0);
    bombs->Attack(nullptr, enemy, Kivo::DamageType::Normal);
    world.run(0.5);
    EXPECT_EQ(Bullets().size(), 2u) << "no bomb left to throw";
    // Two events for three bombs spent: the number matches the throws that left, not the attacks
    // that were paid for.
    EXPECT_EQ(amountEvents, 2);
}

TEST_F(RangedWeapons, APlainShotDealsOneNormalPointPassesYoungThroughWallsAndStopsUnlessMeantToFlyOn) {
    combat_test::Target* target = combat_test::MakeTarget({1.0f, 0.0f, 0.0f});
    Object* wall = Object::create("Wall");
    auto* wallCollider = wall->addComponent<platform::BoxCollider>();
    wall->setLayer(Kivo::BabyBullet::BlockLayer);

    Object* shotObject = combat_test::MakeShot("Shot", {0.0f, 0.0f, 0.0f});
    auto* shot = shotObject->addComponent<Kivo::BabyBullet>();
    shot->SetDamageType(Kivo::DamageType::Stealth);
    // The trigger handler is called directly, so the order of contacts and the shot's age at each
    // one are set by the test and not by where the physics finds an overlap.
    shot->onTriggerEnter(*wallCollider);
    EXPECT_TRUE(shotObject->activeSelf()) << "a young shot passes a wall";
    world.run(0.3);
    // With deactive off the shot stays active after hurting a target; it is turned on again below,
    // before the wall that must stop the shot.
    shot->deactive = false;
    shot->onTriggerEnter(*target->getComponent<platform::Collider>());
    EXPECT_EQ(target->hits, 1);
    // The shot was given Stealth above, yet the target must receive Normal: a plain shot does not
    // pass on the type it was set to.
    EXPECT_EQ(target->last.DamageType, Kivo::DamageType::Normal) << "never stronger out of hiding";
    EXPECT_EQ(target->last.Damage, 1);
    EXPECT_TRUE(shotObject->activeSelf()) << "a blade flies on through its targets";
    shot->deactive = true;
    shot->onTriggerEnter(*wallCollider);
    EXPECT_FALSE(shotObject->activeSelf()) << "an older shot stops at a wall";
}

TEST_F(RangedWeapons, AnElectricBulletShocksWhatItStrikesAndFansFiveSparksOutFromThere) {
    Object* sparkTemplate = combat_test::MakeShot("Spark", {});
    sparkTemplate->setActive(false);
    sparkTemplate->addComponent<Kivo::ElectricBullet>();
    Object* bulletObject = combat_test::MakeShot("Bolt", {});
    auto* bolt = bulletObject->addComponent<Kivo::ElectricBullet>();
    // The spark is itself an ElectricBullet, so the struck bolt and its sparks share one type and
    // only IsChild tells them apart.
    bolt->childBullet = platform::Ref<Kivo::ElectricBullet>(sparkTemplate->getComponent<Kivo::ElectricBullet>());
    combat_test::Target* target = combat_test::MakeTarget({0.0f, 0.0f, 2.0f}, 3);

    bolt->onTriggerEnter(*target->getComponent<platform::Collider>());
    EXPECT_EQ(target->hits, 1);
    EXPECT_EQ(target->last.DamageType, Kivo::DamageType::Electric);
    std::vector<Kivo::ElectricBullet*> sparks;
    for (Kivo::ElectricBullet* b : platform::findAll<Kivo::ElectricBullet>())
        if (b->IsChild()) sparks.push_back(b);
    ASSERT_EQ(sparks.size(), 5u);
    for (Kivo::ElectricBullet* spark : sparks) {
        // The bolt was at the origin when its handler was called, so a z of 2 shows that the
        // sparks start from the target's position and not from the bolt's.
        EXPECT_NEAR(spark->transform().position().z, 2.0f, 1e-4f) << "inside the struck object";
        EXPECT_NEAR(spark->getComponent<platform::RigidBody>()->velocity().magnitude(), 5.0f, 1e-3f);
    }
    // Long enough for the sparks to end. Ones that have been destroyed or switched off are no
    // longer found, so an empty result passes too.
    world.run(1.2);
    for (Kivo::ElectricBullet* b : platform::findAll<Kivo::ElectricBullet>()) EXPECT_FALSE(b->IsChild()) << "sparks die";
}

TEST_F(RangedWeapons, TheShippedShootingWeaponsMountWithTheirAmmunitionAndBadge) {
    struct Case {
        const char* name;
        int amount;  // 0: unlimited, no badge
    };
    Object* hand = Object::create("Hand");
    auto* slot = hand->addComponent<Kivo::WeaponController>();
    // The holder is assigned before the first SetWeapon, so the slot has a place to mount the
    // weapon.
    slot->weaponHolder = platform::Ref<platform::Transform>(&Object::create("Holder", hand)->transform());
    for (Case c : {Case{"Pistol", 3}, Case{"MachineGun", 3}, Case{"LaserGun", 3}, Case{"BombWeapon", 3},
                   Case{"Shuriken", 0}, Case{"Boomerang", 0}, Case{"ElectricGun", 0}}) {
        // Each pass mounts over the weapon of the one before, and the weapon is read from the slot
        // anew. A failed mount ends the test here, before the result is used.
        ASSERT_TRUE(slot->SetWeapon(c.name, nullptr)) << c.name;
        const Kivo::Weapon* weapon = slot->Weapon();
        EXPECT_TRUE(weapon->IsRanged()) << c.name;
        EXPECT_FALSE(weapon->IsMelee()) << c.name;
        EXPECT_EQ(weapon->M_Amount(), c.amount) << c.name;
        EXPECT_EQ(weapon->showAmountUI, c.amount > 0) << c.name;
    }
}

}  // namespace
