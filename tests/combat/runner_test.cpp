// A suicide runner made in code on a test level: how its death is counted, by its own blast, a weapon, a
// giant's kick or the saucer.
#include <gtest/gtest.h>

#include <functional>

#include "combat/Suicideman.h"
#include "level/DeadBody.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::DamageInfo;
using Kivo::DamageType;
using Kivo::Suicideman;

// Builds a suicide runner from plain objects, kills it in one of four ways and checks the kill
// count, the body, the corpse and the blast. Runner() assembles the pieces under an inactive
// holder and wakes them together; the test then runs a table of deaths over a fresh runner each
// time. Earlier runners stay in the level, so kills are measured as a difference and not as a
// total.
class RunnerTest : public level_test::LevelTest {
protected:
    RunnerTest() {
        StartLevel(1);
        gameplay->LevelStart();
    }

    // A runner with a one-part corpse, a death effect holding its blast, and a warning disc.
    Suicideman* Runner() {
        platform::Object* holder = platform::Object::create("Enemies");
        // While the holder is inactive the runner does not wake, so its corpse, effect, bomb and
        // disc can be assigned first.
        holder->setActive(false);
        platform::Object* body = platform::Object::create("Runner", holder);
        body->setTag("Enemy");
        body->setLayer(13);
        body->transform().setPosition({0.0f, 0.0f, 1.0f});
        platform::Object* corpse = platform::Object::create("DeadBody", body);
        corpse->setActive(false);
        platform::Object* part = platform::Object::create("Torso", corpse);
        auto* rib = part->addComponent<platform::RigidBody>();
        rib->setKinematic(true);
        part->addComponent<platform::BoxCollider>();
        auto* dead = corpse->addComponent<Kivo::DeadBody>();
        dead->parts = {platform::Ref<platform::RigidBody>(rib)};
        platform::Object* effect = platform::Object::create("DeadFx", body);
        effect->setActive(false);
        // The bomb sits inside the death effect, so it can be seen only when both it and the
        // effect are switched on.
        platform::Object* bomb = platform::Object::create("Bomb", effect);
        platform::Object* disc = platform::Object::create("WarningArea", body);
        auto* runner = body->addComponent<Suicideman>();
        runner->deadGo = platform::Ref<Kivo::DeadBody>(dead);
        runner->deadFx = effect->ref();
        runner->bomb = bomb->ref();
        runner->warningArea = platform::Ref<platform::Transform>(&disc->transform());
        holder->setActive(true);
        return runner;
    }
};

// One way to die, with the rise in the kill count it should bring and whether the runner's bomb
// should go off.
struct Death {
    const char* by;
    std::function<void(Suicideman&)> hit;
    int kills;
    bool blast;
};

TEST_F(RunnerTest, ItsDeathCountsAsAKillUnlessTheSaucerTookIt) {
    // The runner's own blast counts as the player's kill, and so does a giant's kick, which does
    // not count for a melee guard. Just the first case sets off the bomb.
    const Death deaths[] = {
        {"its own blast", [](Suicideman& r) { r.Explosion(); }, 1, true},
        {"a weapon",
         [](Suicideman& r) {
             r.TakeDamage(DamageInfo(DamageType::Normal, {0, 0, 1}, 1));
         },
         1, false},
        {"a giant's kick",
         [](Suicideman& r) {
             r.TakeDamage(DamageInfo(DamageType::Kick, {0, 0, 1}, 1));
         },
         1, false},
        {"the saucer", [](Suicideman& r) { r.TakeDamage(DamageInfo(DamageType::UFO, {}, 100)); }, 0, false},
    };
    for (const Death& d : deaths) {
        Suicideman* runner = Runner();
        // Both objects are created active, so finding them off shows that the runner hides them as
        // it wakes.
        EXPECT_FALSE(runner->bomb->activeSelf());
        EXPECT_FALSE(runner->warningArea->object().activeSelf());
        const int before = gameplay->RedmanKill();
        d.hit(*runner);
        EXPECT_EQ(runner->CurrentState(), Suicideman::State::Dead) << d.by;
        EXPECT_EQ(runner->GetHealth(), 0) << d.by;
        EXPECT_EQ(gameplay->RedmanKill() - before, d.kills) << d.by;
        // In this table the saucer is the one death without a kill, so a count of zero picks it
        // out.
        const bool saucer = d.kills == 0;
        EXPECT_EQ(runner->object().activeSelf(), saucer) << d.by << ": the saucer takes the body as it is";
        // The corpse is built as a child of the runner, whose body is switched off by then. Being
        // active in the hierarchy therefore means that the corpse was moved out from under it, and
        // the same goes for the bomb below.
        EXPECT_EQ(runner->deadGo->object().activeInHierarchy(), !saucer) << d.by;
        EXPECT_EQ(runner->bomb->activeInHierarchy(), d.blast) << d.by << ": it blows up where it died";
        // A further hit returns 0 and must leave the count alone, so a runner struck again after
        // its death is not scored twice.
        EXPECT_EQ(runner->TakeDamage(DamageInfo(DamageType::Normal, {}, 1)), 0) << d.by << ": dead for good";
        EXPECT_EQ(gameplay->RedmanKill() - before, d.kills) << d.by << ": counted once";
    }
}

}  // namespace
