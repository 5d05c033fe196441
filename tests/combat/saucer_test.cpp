// The shipped flying saucer: its loop, a loop of no length, and what its beam takes: enemies and corpses
// whatever the hit did, a baby only when the hit really killed it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "combat/UFOShip.h"
#include "tests/combat/EnemyWorld.h"
#include "tests/combat/HazardWorld.h"

namespace {

using Kivo::Baby;
using Kivo::UFOShip;
using platform::Vec3;

// Spawns the shipped saucer and checks its flight and its beam separately. Flight is judged by
// stepping the world and comparing positions with the start. The beam is judged by handing
// colliders straight to onTriggerStay; what it takes becomes a child of the saucer's hole, is
// pulled up over the following frames and is then switched off.
class SaucerTest : public combat_test::HazardWorld {
protected:
    UFOShip* Saucer(Vec3 at = {0.0f, 2.0f, 0.0f}) { return Spawn<UFOShip>("Hazards/UFO", at); }
    static bool Taken(const UFOShip& saucer, const platform::Object& caught) {
        return caught.transform().parent() == saucer.hole.get();
    }
};

TEST_F(SaucerTest, ItFliesItsClosedLoopAtItsHeightForEver) {
    UFOShip* saucer = Saucer();
    const Vec3 start = saucer->transform().position();
    // 2 + 3 + 4 + 3 + 2 of loop at 5 a second.
    float lowest = start.y;
    float highest = start.y;
    float farthest = 0.0f;
    // The loop is 14 units long and takes 2.8 s at 5 a second, which is 168 frames at 60 a second.
    // The extremes are gathered on every frame, so a dip in height along the way cannot be missed.
    for (int frame = 0; frame < 168; ++frame) {
        world.step();
        const Vec3 at = saucer->transform().position();
        lowest = std::min(lowest, at.y);
        highest = std::max(highest, at.y);
        farthest = std::max(farthest, Vec3::distance(at, start));
    }
    EXPECT_GT(farthest, 3.0f);
    EXPECT_NEAR(lowest, 2.0f, 1e-3f);
    EXPECT_NEAR(highest, 2.0f, 1e-3f);
    EXPECT_LT(Vec3::distance(saucer->transform().position(), start), 0.1f) << "back at its start after 2.8 s";
    // Half a loop, 7 units along the path, so the saucer must be away from its start; the second
    // half brings it back.
    world.run(1.4);
    EXPECT_GT(Vec3::distance(saucer->transform().position(), start), 1.0f) << "and round again";
    world.run(1.4);
    EXPECT_LT(Vec3::distance(saucer->transform().position(), start), 0.1f);
}

TEST_F(SaucerTest, ALoopOfNoLengthIsAnErrorAndTheSaucerStaysWhereItIs) {
    // No points, a single point, and two points in the same place: three ways for a path to have
    // no length.
    const std::vector<std::vector<Vec3>> loops = {{}, {Vec3{}}, {Vec3{}, Vec3{}}};
    for (const std::vector<Vec3>& loop : loops) {
        UFOShip* saucer = Saucer();
        // Replaced before the first step, so the saucer sets out with this path and not the
        // shipped one.
        saucer->points = loop;
        const Vec3 start = saucer->transform().position();
        world.run(1.0);
        EXPECT_TRUE(log.contains("GrassMachine not setup path")) << loop.size() << " points";
        EXPECT_EQ(saucer->transform().position(), start);
        platform::destroy(&saucer->object());
        // The log is emptied so that the next loop has to produce its own error and cannot pass on
        // this one's.
        log.clear();
    }
}

// Something for the beam to meet, made only when its case runs, and whether the saucer should take
// it.
struct Beam {
    const char* what;
    std::function<platform::Collider&()> make;
    bool taken;
};

TEST_F(SaucerTest, ItTakesEnemiesAndCorpsesWhateverTheHitDidButABabyOnlyWhenTheHitKilledIt) {
    // Twenty units from the origin where the objects are made, so nothing enters the beam by
    // itself and each catch comes from a direct call.
    UFOShip* saucer = Saucer({20.0f, 2.0f, 0.0f});
    world.step();
    const auto baby = [this](int health, const std::function<void(Baby&)>& make) -> platform::Collider& {
        Baby* made = MakeBaby({0.0f, 0.0f, 0.0f}, health);
        make(*made);
        return *made->getComponent<platform::Collider>();
    };
    const auto thing = [](const char* name, int layer) -> platform::Object& {
        platform::Object* made = platform::Object::create(name);
        made->setLayer(layer);
        return *made;
    };
    combat_test::Target* guard = nullptr;
    const Beam cases[] = {
        {"a baby on its last point", [&]() -> platform::Collider& { return baby(1, [](Baby&) {}); }, true},
        {"a baby between two hits",
         [&]() -> platform::Collider& {
             // The hit just taken shields the baby for a moment, so the saucer's own hit does
             // nothing and the baby stays behind.
             return baby(3, [](Baby& b) { b.TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {}, 1)); });
         },
         false},
        {"a driving baby",
         [&]() -> platform::Collider& { return baby(1, [](Baby& b) { b.driving = true; }); }, false},
        {"an invulnerable baby",
         [&]() -> platform::Collider& { return baby(1, [](Baby& b) { b.invulnerable = true; }); }, false},
        {"a guard the hit did not kill",
         [&]() -> platform::Collider& {
             // With 500 points of health the saucer's 100 cannot kill it, and still it is taken:
             // for enemies the outcome of the hit does not matter.
             guard = combat_test::MakeTarget({}, 500, "Guard");
             guard->object().setLayer(13);
             return *guard->getComponent<platform::Collider>();
         },
         true},
        {"a corpse",
         [&]() -> platform::Collider& {
             platform::Object& part = thing("Corpse", 23);
             part.addComponent<platform::RigidBody>();
             return *part.addComponent<platform::BoxCollider>();
         },
         true},
        {"a crate",
         [&]() -> platform::Collider& { return *thing("Crate", 18).addComponent<platform::BoxCollider>(); },
         false},
    };
    for (const Beam& c : cases) {
        platform::Collider& caught = c.make();
        // Read after the object is made, so the earlier hit on the baby between two hits, from 3
        // down to 2, is not held against the saucer.
        const int healthBefore = caught.getComponent<Baby>() ? caught.getComponent<Baby>()->Health : 0;
        saucer->onTriggerStay(caught);
        EXPECT_EQ(Taken(*saucer, caught.object()), c.taken) << c.what;
        if (const Baby* b = caught.getComponent<Baby>(); b && !c.taken) {
            EXPECT_NE(b->State(), Baby::BabyState::Dead) << c.what << " plays on";
            EXPECT_EQ(b->Health, healthBefore) << c.what;
        }
        if (c.taken) {
            // A trigger reports a body on each frame it stays inside, so something already in the
            // hole must not be hit again. The guard's single hit below checks this.
            saucer->onTriggerStay(caught);  // already in the hole: nothing more
            if (const platform::RigidBody* body = caught.getComponent<platform::RigidBody>()) {
                // A kinematic body no longer answers to gravity or collisions, so these cannot
                // disturb it while it is pulled up.
                EXPECT_TRUE(body->isKinematic()) << c.what;
            }
        }
    }
    EXPECT_EQ(combat_test::Count(analytics.names(), "level_1_ufo_kill_0"), 1) << "the one baby it killed";
    // The pointer is filled in by the guard's case as it runs, so this makes sure that it did
    // before it is read.
    ASSERT_NE(guard, nullptr);
    EXPECT_EQ(guard->hits, 1) << "once, then it is in the hole";
    EXPECT_EQ(guard->last.DamageType, Kivo::DamageType::UFO);
    EXPECT_EQ(guard->last.Damage, 100);
    EXPECT_EQ(guard->last.Direction, Vec3{});

    world.run(0.65);
    // The baby on its last point, the guard and the corpse; the other cases left nothing in the
    // hole.
    ASSERT_EQ(saucer->hole->childCount(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_FALSE(saucer->hole->child(i)->object().activeSelf()) << "pulled up and gone";
}

}  // namespace
