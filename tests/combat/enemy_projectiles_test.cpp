/*
 * Checks what enemy shots and bombs do on contact: whom they damage, when they go off, and whether
 * a kill is reported to analytics. Bullets are fired and flown through the world, while damage
 * pieces, fused bombs and gas barrels get their contact by a direct call to the handler. A kill
 * event is set on the shot or bomb beforehand and appears in the analytics names with the level as
 * prefix, so a test can count it.
 */
#include <gtest/gtest.h>

#include <string>

#include "combat/Boom.h"
#include "combat/Bullet.h"
#include "combat/CannonDamage.h"
#include "combat/GasBomb.h"
#include "combat/TriggerGasBomb.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/physics/Collision.h"
#include "platform/scene/Search.h"
#include "tests/combat/EnemyWorld.h"
#include "tests/core/CoreTest.h"

namespace {

using combat_test::Count;
using combat_test::MakeShot;
using combat_test::MakeTarget;
using platform::Vec3;

class EnemyProjectiles : public core_test::CoreTest {};

TEST_F(EnemyProjectiles, ABulletHitsTheFirstDamageableOnceLogsTheShootersKillAndIsGone) {
    // Two targets side by side in its path: the bullet bursts on the first contact of the step.
    combat_test::Target* first = MakeTarget({0, 0.3f, 1.0f});
    combat_test::Target* second = MakeTarget({0.05f, 0.3f, 1.0f}, 1, "Second");
    platform::Object* shot = MakeShot("Bullet", {0, 0, 0});
    auto* bullet = shot->addComponent<Kivo::Bullet>();
    bullet->SetKillEvent("gunman_kill_3");
    bullet->Init({0, 0.3f, 0}, {0, 0, 2});
    // A Ref turns false once its object is destroyed, so the end of the bullet can be checked
    // without touching a dead pointer.
    const platform::Ref<Kivo::Bullet> alive(bullet);

    world.run(0.5);

    EXPECT_EQ(first->hits + second->hits, 1);
    const combat_test::Target* hit = first->hits ? first : second;
    EXPECT_EQ(hit->last.Damage, 1);
    EXPECT_EQ(hit->last.DamageType, Kivo::DamageType::Normal);
    EXPECT_GT(hit->last.Direction.z, 0.9f) << "from where the bullet was fired";
    EXPECT_FALSE(alive) << "destroyed by its first contact";
    EXPECT_EQ(Count(analytics.names(), "level_1_gunman_kill_3"), 1);
}

TEST_F(EnemyProjectiles, ABulletThatDoesNotKillLogsNothingAndOneOnANonDamageableStillBursts) {
    // Made with 3 where the other targets have the default, so the single point of damage from a
    // bullet does not kill it.
    combat_test::Target* tough = MakeTarget({0, 0.3f, 1.0f}, 3);
    platform::Object* wall = platform::Object::create("Wall");
    wall->transform().setPosition({2, 0.3f, 1.0f});
    wall->addComponent<platform::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
    // One bullet goes straight ahead to the target. The other, fired from (0, 0.3, 0) along (2, 0,
    // 1), meets the wall at (2, 0.3, 1). Both carry a kill event, but neither contact is a kill.
    for (const Vec3 direction : {Vec3{0, 0, 1}, Vec3{2, 0, 1}}) {
        auto* bullet = MakeShot("Bullet", {0, 0, 0})->addComponent<Kivo::Bullet>();
        bullet->SetKillEvent("boss_kill");
        bullet->Init({0, 0.3f, 0}, direction);
    }
    world.run(1.0);
    EXPECT_EQ(tough->hits, 1);
    EXPECT_EQ(Count(analytics.names(), "level_1_boss_kill"), 0);
    EXPECT_TRUE(platform::findAll<Kivo::Bullet>().empty()) << "both bullets burst";
}

TEST_F(EnemyProjectiles, ACannonDamagePieceHitsOnceThenGoesOutUnlessToldToStay) {
    for (const bool stays : {false, true}) {
        combat_test::Target* target = MakeTarget({0, 0, 0.2f}, 1, stays ? "Stays" : "Goes");
        platform::Object* piece = platform::Object::create("Piece");
        auto* damage = piece->addComponent<Kivo::CannonDamage>();
        damage->damageType = Kivo::DamageType::Electric;
        // Decides whether the piece switches its own object off after a hit; damage and kill
        // report are the same either way, which is why two events are expected after the loop.
        damage->deActiveWhenCollision = !stays;
        damage->SetKillEvent("cannon_kill_0");
        damage->onTriggerEnter(*target->getComponent<platform::BoxCollider>());
        EXPECT_EQ(target->last.DamageType, Kivo::DamageType::Electric);
        EXPECT_EQ(piece->activeSelf(), stays);
    }
    EXPECT_EQ(Count(analytics.names(), "level_1_cannon_kill_0"), 2);
}

// A fused bomb lying on a ground collider, with a blast template of one damage piece.
class FusedBomb : public EnemyProjectiles {
protected:
    FusedBomb() {
        ground = platform::Object::create("Ground");
        // The bomb is expected to land on an object with this tag.
        ground->setTag("Ground");
        groundCollider = ground->addComponent<platform::BoxCollider>();
        blastTemplate = platform::Object::createDetached("Blast");
        // The blast holds a single damage piece, so one blast adds exactly one to Blasts().
        platform::Object::create("Piece", blastTemplate)->addComponent<Kivo::CannonDamage>();
        platform::Object* o = platform::Object::create("Bomb");
        o->setActive(false);
        // Raised by 0.1 above the ground, so the check that the area lies at height 0 tells the
        // ground from the bomb's own height.
        o->transform().setPosition({1, 0.1f, 2});
        area = platform::Object::create("Area", o);
        bomb = o->addComponent<Kivo::Boom>();
        bomb->damageArea = area->ref();
        bomb->activeBoomTemplate = blastTemplate->ref();
        bomb->SetKillEvent("cannon_kill_1");
        o->setActive(true);
    }
    // Counts damage pieces in the scene. The detached template has one too but is not counted, as
    // the expected 0 before the explosion shows.
    static int Blasts() { return static_cast<int>(platform::findAll<Kivo::CannonDamage>().size()); }

    platform::Object* ground = nullptr;
    platform::BoxCollider* groundCollider = nullptr;
    platform::Object* blastTemplate = nullptr;
    platform::Object* area = nullptr;
    Kivo::Boom* bomb = nullptr;
};

TEST_F(FusedBomb, LandingTwiceLightsOneFuseThatGoesOffOnceAfterTheAreaAndTheFuse) {
    EXPECT_FALSE(area->activeSelf()) << "hidden until it lands";
    bomb->onTriggerEnter(*groundCollider);
    world.step();
    // Comes one step after the landing. A second fuse lit by it would burn out about one step
    // after the first, well inside the 4 s run at the end of the test.
    bomb->onTriggerEnter(*groundCollider);  // a bounce on the ground
    EXPECT_TRUE(bomb->Landed());
    EXPECT_TRUE(area->activeSelf());
    EXPECT_FLOAT_EQ(area->transform().position().y, 0.0f);

    // The area grows for 0.2 s and the fuse then burns for 3 s, so the blast is due near 3.2 s.
    // The count is still 0 at about 3.0 s and is 1 at about 3.3 s.
    world.run(0.2 + 2.8);
    EXPECT_EQ(Blasts(), 0) << "the fuse burns 3 s after the area has grown";
    world.run(0.3);
    EXPECT_EQ(Blasts(), 1);
    EXPECT_TRUE(bomb->Exploded());
    EXPECT_FALSE(bomb->object().activeSelf());
    // The template's piece has no kill event, so this one was passed on from the bomb when it went
    // off.
    EXPECT_EQ(platform::findAll<Kivo::CannonDamage>().front()->KillEvent(), "cannon_kill_1");
    world.run(4.0);
    EXPECT_EQ(Blasts(), 1) << "no second blast from the bounce";
}

TEST_F(FusedBomb, ABombThatKillsOnTouchNeverGoesOffEvenWithItsFuseBurning) {
    bomb->killWhenTouchBaby = true;
    bomb->onTriggerEnter(*groundCollider);
    // The fuse is already burning when the baby touches the bomb, so the touch has to cancel a
    // blast that is on its way. The 4 s that follow run well past the 3.2 s at which it would have
    // come.
    world.run(0.5);
    platform::Object* baby = platform::Object::create("Baby");
    baby->setTag("Baby");
    bomb->onTriggerEnter(*baby->addComponent<platform::SphereCollider>());
    EXPECT_TRUE(bomb->Actived());
    world.run(4.0);
    EXPECT_EQ(Blasts(), 0);
}

// One row of the barrel test: the speed of the body that hits, whether the barrel goes off and
// whether analytics hears of it. The text is used only in failure messages.
struct BarrelHit {
    const char* what;
    float speed;
    bool explodes;
    bool logged;
};

class GasBarrel : public EnemyProjectiles, public testing::WithParamInterface<BarrelHit> {};

TEST_P(GasBarrel, GoesOffOnlyForAFastBodyAndReportsOnlyAPlayersThrow) {
    const BarrelHit hit = GetParam();
    platform::Object* barrelObject = platform::Object::create("Barrel");
    auto* barrel = barrelObject->addComponent<Kivo::GasBomb>();
    platform::Object* thrower = platform::Object::create("Thrower");
    platform::Object* rock = platform::Object::create("Rock", thrower);
    auto* body = rock->addComponent<platform::RigidBody>();
    body->setUseGravity(false);
    auto* collider = rock->addComponent<platform::SphereCollider>();
    body->setVelocity({hit.speed, 0, 0});
    // The collision is built by hand and the world is never stepped, so the barrel sees exactly
    // the speed set above.
    barrel->onCollisionEnter(platform::Collision(*collider, body, {}));
    EXPECT_EQ(barrel->Exploded(), hit.explodes) << hit.what;
    EXPECT_EQ(barrelObject->activeSelf(), !hit.explodes) << hit.what;
    // The space at the end belongs to the event name; without it the count would look for a
    // different name.
    EXPECT_EQ(Count(analytics.names(), "level_1_gas "), hit.logged ? 1 : 0) << hit.what;
}

// 1.9 and 2.0 stand on either side of the limit and show that a speed of exactly 2 already sets
// the barrel off.
INSTANTIATE_TEST_SUITE_P(Speeds, GasBarrel,
                         testing::Values(BarrelHit{"a slow body", 1.9f, false, false},
                                         BarrelHit{"a body at speed 2", 2.0f, true, true},
                                         BarrelHit{"a fast body", 5.0f, true, true}));

TEST_F(EnemyProjectiles, AMarkedShotSetsABarrelOffWhateverItsSpeed) {
    auto* barrel = platform::Object::create("Barrel")->addComponent<Kivo::GasBomb>();
    platform::Object* star = platform::Object::create("Star");
    star->addComponent<Kivo::TriggerGasBomb>();
    // The star has no rigid body and so no speed to judge. Its marker component alone sets the
    // barrel off, through the trigger handler and not the collision one, and no gas event is
    // logged.
    barrel->onTriggerEnter(*star->addComponent<platform::SphereCollider>());
    EXPECT_TRUE(barrel->Exploded());
    EXPECT_EQ(Count(analytics.names(), "level_1_gas "), 0);
}

}  // namespace
