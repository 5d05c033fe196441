// The shipped cannons over a squad made in code: when they fire, at what, how often, and at whom they do
// not.
#include "combat/Cannon.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "combat/Boom.h"
#include "combat/Bullet.h"
#include "combat/CannonDamage.h"
#include "combat/SlowBullet.h"
#include "platform/math/Quat.h"
#include "platform/physics/RigidBody.h"
#include "platform/scene/Search.h"
#include "tests/combat/HazardWorld.h"

namespace {

using Kivo::Baby;
using Kivo::Cannon;
using platform::Vec3;

// Frames of 1/32 s add up to exactly half a second.
constexpr double kFrame = 1.0 / 32.0;

// Each test places babies relative to the cannon's own detection zone, steps the world, then reads
// the cannon's state and the shells found in the scene. No trigger callback is called by hand, so
// the cannon has to find the baby itself.
class CannonTest : public combat_test::HazardWorld {
protected:
    Cannon* Shooter(const std::string& path = "Hazards/Cannon") { return Spawn<Cannon>(path, {}); }
    // The collider is disabled on the shipped cannon, so it serves here only as the mark for the
    // middle of the zone.
    static Vec3 ZoneCentre(const Cannon& cannon) { return cannon.detectCollider->transform().position(); }
    // Counts the shells alive now, not the shells fired so far, so the totals of 1, 2 and 4 below
    // also need the earlier shells to be still in flight.
    static int Shells() { return static_cast<int>(platform::findAll<Kivo::Bullet>().size()); }
};

TEST_F(CannonTest, ItFiresAtOnceThenEveryHalfSecondAtTheZonesCentreWhileABabyStaysInside) {
    Cannon* cannon = Shooter();
    ASSERT_NE(cannon, nullptr);
    EXPECT_FLOAT_EQ(cannon->DetectRadius(), 2.0f);
    EXPECT_FALSE(cannon->detectCollider->enabled()) << "it measures the distances itself";
    // Off centre on purpose of the aim check below: 1.5 is inside the radius of 2, yet far enough
    // from the centre to tell a shot at the baby from a shot at the centre.
    Baby* baby = MakeBaby(ZoneCentre(*cannon) + Vec3{1.5f, 0.0f, 0.0f});
    world.step(kFrame);
    EXPECT_EQ(cannon->CurrentState(), Cannon::State::Noticed);
    EXPECT_EQ(Shells(), 1) << "the first shell leaves the moment a baby is inside";

    const Kivo::Bullet* shell = platform::findAll<Kivo::Bullet>().front();
    const Vec3 velocity = shell->rib->velocity();
    EXPECT_NEAR(velocity.magnitude(), 5.0f, 1e-3f);
    const Vec3 aim = (ZoneCentre(*cannon) - cannon->bulletSpawnPos->position()).normalized();
    EXPECT_GT(Vec3::dot(velocity.normalized(), aim), 0.999f) << "at the centre, not at the baby";
    EXPECT_EQ(shell->CannonDamage()->KillEvent(), "cannon_kill_0");

    const platform::Quat aimed = cannon->rotateStart->rotation();
    // The first shell left on the step above. This runs 15 frames of 1/32 s, one short of the half
    // second, so there is still one shell; the 16th frame brings the second, and 32 more bring the
    // third and fourth.
    world.run(0.5 - kFrame, kFrame);
    EXPECT_EQ(Shells(), 1);
    EXPECT_LT(platform::Quat::angle(cannon->rotateStart->rotation(), aimed), 0.01f) << "its sweep holds";
    world.step(kFrame);
    EXPECT_EQ(Shells(), 2);
    world.run(1.0, kFrame);
    EXPECT_EQ(Shells(), 4);

    // Just past the radius of 2, so the cannon drops back to Normal and the next full second adds
    // no shell.
    baby->transform().setPosition(ZoneCentre(*cannon) + Vec3{2.1f, 0.0f, 0.0f});
    world.run(0.1, kFrame);
    EXPECT_EQ(cannon->CurrentState(), Cannon::State::Normal);
    world.run(1.0, kFrame);
    EXPECT_EQ(Shells(), 4);
    EXPECT_GT(platform::Quat::angle(cannon->rotateStart->rotation(), aimed), 1.0f) << "and sweeps on";
}

struct Standing {
    const char* baby;
    std::function<void(Baby&)> make;
    bool fired;
};

TEST_F(CannonTest, OnlyHidingBabiesAreSafeFromIt) {
    const Standing cases[] = {
        {"in the open", [](Baby&) {}, true},
        {"invisible", [](Baby& b) { b.invisible = true; }, true},
        {"invulnerable", [](Baby& b) { b.invulnerable = true; }, true},
        {"hiding", [](Baby& b) { b.ChangeState(Baby::BabyState::Dummy); }, false},
    };
    // All cases share one world, so each has to leave it without a cannon, without shells and with
    // its baby far outside any later zone.
    for (const Standing& c : cases) {
        Cannon* cannon = Shooter();
        // The baby gets its state while 40 away and only then moves to the centre, so the cannon
        // never sees it in another state.
        Baby* baby = MakeBaby({40.0f, 0.0f, 0.0f});
        c.make(*baby);
        baby->transform().setPosition(ZoneCentre(*cannon));
        world.step(kFrame);
        EXPECT_EQ(cannon->CurrentState() == Cannon::State::Noticed, c.fired) << c.baby;
        EXPECT_EQ(Shells() > 0, c.fired) << c.baby;
        platform::destroy(&cannon->object());
        baby->transform().setPosition({40.0f, 0.0f, 0.0f});
        // A shell left over from a firing case would make Shells() > 0 hold in the hiding case,
        // which expects none.
        for (Kivo::Bullet* shell : platform::findAll<Kivo::Bullet>()) platform::destroy(&shell->object());
        world.step(kFrame);
    }
}

// The check looks at the components on a fired object, since the three cannons fire different
// kinds of shell.
struct Kind {
    const char* path;
    std::function<bool(platform::Object&)> firedItsShell;
};

TEST_F(CannonTest, EachShippedCannonFiresItsOwnShellWithItsKillEvent) {
    const Kind kinds[] = {
        {"Hazards/Cannon", [](platform::Object& o) { return o.getComponent<Kivo::Bullet>() != nullptr; }},
        {"Hazards/SlowCannon",
         [](platform::Object& o) { return o.getComponent<Kivo::SlowBullet>() != nullptr; }},
        {"Hazards/ElectricCannon",
         [](platform::Object& o) {
             const Kivo::Boom* bomb = o.getComponent<Kivo::Boom>();
             return bomb && bomb->KillEvent() == "cannon_kill_2";
         }},
    };
    Baby* baby = MakeBaby({40.0f, 0.0f, 0.0f});
    for (const Kind& kind : kinds) {
        Cannon* cannon = Shooter(kind.path);
        ASSERT_NE(cannon, nullptr) << kind.path;
        // Taken after the cannon is made, so that bodies of its own are not mistaken for a shell
        // in the comparison below.
        const int before = static_cast<int>(platform::findAll<platform::RigidBody>().size());
        baby->transform().setPosition(ZoneCentre(*cannon));
        world.step(kFrame);
        bool fired = false;
        // A shell is looked for among the siblings of the cannon, not its children: it has to
        // share the cannon's parent and pass the check for its kind.
        for (platform::RigidBody* body : platform::findAll<platform::RigidBody>())
            if (body->object().transform().parent() == cannon->transform().parent() &&
                kind.firedItsShell(body->object()))
                fired = true;
        EXPECT_TRUE(fired) << kind.path;
        EXPECT_GT(static_cast<int>(platform::findAll<platform::RigidBody>().size()), before);
        platform::destroy(&cannon->object());
        baby->transform().setPosition({40.0f, 0.0f, 0.0f});
        world.step(kFrame);
    }
}

}  // namespace
