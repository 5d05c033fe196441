// One baby on its own: its state machine and its timings, and the hits it takes (cooldown, angel ring,
// armour, death).
#include "level/Baby.h"

#include <gtest/gtest.h>

#include <vector>

#include "level/DeadBody.h"
#include "level/GameplayData.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Shader.h"
#include "platform/time/Time.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::Baby;
using Kivo::DamageInfo;
using Kivo::DamageType;
using State = Baby::BabyState;

// Starts each test with one baby that has already lived through its first frame. MakeBaby points
// prop at the newest baby's hiding object, so a test that makes a second baby can no longer reach
// the first one's prop through it.
class BabyTest : public core_test::CoreTest {
protected:
    BabyTest() { baby = MakeBaby(); }

    // A baby with a model and a hiding prop, past its first frame.
    Baby* MakeBaby() {
        // The model and the hiding prop are siblings under the baby, so one can be switched off
        // without hiding the other. Both references are set before the step, so the baby's first
        // frame already finds them.
        platform::Object* object = platform::Object::create("Baby");
        prop = platform::Object::create("Dummy", object);
        platform::Object* model = platform::Object::create("Model", object);
        Baby* made = object->addComponent<Baby>();
        made->model = platform::Ref<platform::Transform>(&model->transform());
        made->dummyObject = prop->ref();
        world.step();
        return made;
    }

    // Armour groups of one kinematic piece each, all worn.
    void Armour(int groups) {
        // Pieces start kinematic, which lets a test count the thrown ones by looking for bodies
        // that no longer are. Groups are appended to armorLists while SetArmor gets just this
        // call's count, so the lists must be empty beforehand for the two to agree.
        for (int g = 0; g < groups; ++g) {
            platform::Object* piece = platform::Object::create("Armour", &baby->object());
            auto* body = piece->addComponent<platform::RigidBody>();
            body->setKinematic(true);
            pieces.push_back(body);
            baby->armorLists.push_back({{platform::Ref<platform::RigidBody>(body)}});
        }
        baby->SetArmor(groups);
    }

    // The direction is fixed because no test here depends on it; only the amount and the type of
    // damage vary.
    static DamageInfo Hit(int damage, DamageType type = DamageType::Normal) {
        return DamageInfo(type, platform::Vec3::forward(), damage);
    }

    Baby* baby = nullptr;
    platform::Object* prop = nullptr;
    std::vector<platform::RigidBody*> pieces;
};

TEST_F(BabyTest, ASquadBabyLooksAroundOnItsFirstFrameAndDeadAndWinAreFinal) {
    EXPECT_EQ(baby->State(), State::LookAround);
    // A new baby is needed for each final state, since neither state can be left again. Win among
    // the next states is a repeat for the first baby but a real change for the dead one, which
    // must refuse it.
    for (State final : {State::Win, State::Dead}) {
        Baby* ended = MakeBaby();
        ended->ChangeState(final);
        for (State next : {State::Idle, State::Running, State::Dummy, State::Finish, State::Win}) {
            ended->ChangeState(next);
            EXPECT_EQ(ended->State(), final);
        }
    }
}

TEST_F(BabyTest, TheHidingPoseSwapsTheModelForTheProp) {
    // Both objects are checked in both directions, so a change that shows the two together or
    // hides the two together fails here.
    baby->ChangeState(State::Dummy);
    EXPECT_TRUE(prop->activeSelf());
    EXPECT_FALSE(baby->Model()->object().activeSelf());
    baby->ChangeState(State::Running);
    EXPECT_FALSE(prop->activeSelf());
    EXPECT_TRUE(baby->Model()->object().activeSelf());
}

TEST_F(BabyTest, AnAttackEndsAfterItsAnimationAndAFinishingBlowTakesTwiceAsLong) {
    struct Case {
        bool lastHit;
        double stillAttacking;
        double over;
    };
    // The plain attack is checked at 0.55 s and 0.65 s, the finishing blow at 1.15 s and 1.25 s.
    // The limits therefore fit lengths of 0.6 s and 1.2 s with 0.05 s to spare on either side.
    for (Case c : {Case{false, 0.55, 0.1}, Case{true, 1.15, 0.1}}) {
        // The first case leaves the baby hiding, so each case goes back to Running and clears
        // attackAnimationTime before attacking; nothing of the earlier attack may count towards
        // the next one.
        baby->ChangeState(State::Running);
        baby->attackAnimationTime = 0;
        baby->ChangeState(State::Attack);
        // The entry decides it from the level; here it is set as a finishing blow would set it.
        baby->isLastHit = c.lastHit;
        world.run(c.stillAttacking);
        EXPECT_EQ(baby->State(), State::Attack) << c.lastHit;
        world.run(c.over);
        EXPECT_EQ(baby->State(), State::Dummy) << "without a running squad the baby hides: " << c.lastHit;
    }
    EXPECT_TRUE(log.contains("Attack"));
}

TEST_F(BabyTest, AHitIsIgnoredForHalfASecondAfterTheLastAcceptedOne) {
    // A baby starts with one point of health and would die of the first hit, so it gets three here
    // to survive two accepted ones.
    baby->healthMax = 3;
    baby->Health = 3;
    EXPECT_EQ(baby->TakeDamage(Hit(1)), 2);
    world.run(0.3);
    EXPECT_EQ(baby->TakeDamage(Hit(1)), 2) << "0.3 s later: ignored";
    // The third hit comes 0.55 s after the accepted one but just 0.25 s after the ignored one. It
    // counts, which shows that an ignored hit does not start the cooldown again.
    world.run(0.25);
    EXPECT_EQ(baby->TakeDamage(Hit(1)), 1) << "past the cooldown";
}

TEST_F(BabyTest, ProtectedBabiesIgnoreHits) {
    // The flags are tried one at a time through a member pointer and cleared afterwards, so each
    // has to stop the hit by itself. A hit of 100 that returns 1 left the single point of health
    // untouched.
    for (bool Baby::*flag : {&Baby::driving, &Baby::invulnerable}) {
        baby->*flag = true;
        EXPECT_EQ(baby->TakeDamage(Hit(100)), 1);
        EXPECT_EQ(baby->State(), State::LookAround);
        baby->*flag = false;
    }
}

TEST_F(BabyTest, DrivingTheGrassMachineIsFasterAndEndsStandingWhenTheMachineStood) {
    // Speeds are compared with startRunSpeed, not with fixed numbers, so the test survives
    // retuning. The bonus is a factor of 1.2 and has to vanish completely when the driving ends.
    baby->ActiveDriving(true);
    EXPECT_FLOAT_EQ(baby->RunSpeed(), 1.2f * baby->startRunSpeed);
    EXPECT_EQ(baby->TakeDamage(Hit(100)), 1) << "no hits while driving";
    baby->ActiveDriving(false);
    EXPECT_FLOAT_EQ(baby->RunSpeed(), baby->startRunSpeed);
    EXPECT_EQ(baby->State(), State::Idle);
}

TEST_F(BabyTest, ASlowingPuddleHalvesTheAgentsSpeed) {
    // The fixture's baby has no agent, so one is attached first. The puddle is measured on the
    // agent against RunSpeed(): half of it inside, all of it again once outside.
    baby->agent = platform::Ref<platform::NavAgent>(baby->object().addComponent<platform::NavAgent>());
    baby->CheckSlow(true);
    EXPECT_FLOAT_EQ(baby->Agent()->speed(), baby->RunSpeed() * 0.5f);
    baby->CheckSlow(false);
    EXPECT_FLOAT_EQ(baby->Agent()->speed(), baby->RunSpeed());
}

// A running agent keeps the speed it was last given, so every end of a power-up must hand it the start
// speed again.
TEST_F(BabyTest, EveryPowerUpsEndSlowsTheRunningAgentBackToTheStartSpeed) {
    struct Case {
        const char* name;
        void (*begin)(Baby&);
        void (*end)(Baby&);
    };
    const Case cases[] = {
        {"speed bonus", [](Baby& b) { b.BonusSpeed(0.5f, Kivo::SpeedupRune::SpeedUpType::Shoes); },
         [](Baby& b) { b.StopBonusSpeed(0.5f); }},
        {"invisibility", [](Baby& b) { b.SetInvisible(); }, [](Baby& b) { b.SetVisible(); }},
        {"giant", [](Baby& b) { b.ActiveGiant(); }, [](Baby& b) { b.DeactiveGiant(); }},
    };
    for (const Case& c : cases) {
        // A new runner for each power-up keeps a bonus left over from one case from hiding a
        // failure in the next. It must be running before the power-up begins, because the running
        // agent is what keeps a stale speed.
        Baby* runner = MakeBaby();
        runner->agent = platform::Ref<platform::NavAgent>(runner->object().addComponent<platform::NavAgent>());
        runner->ChangeState(State::Running);
        c.begin(*runner);
        // The bonuses differ (1.5 for the shoes and the giant, 1.3 for invisibility), so the
        // shared check asks just for more than the start speed.
        EXPECT_GT(runner->Agent()->speed(), runner->startRunSpeed) << c.name;
        c.end(*runner);
        // The wait has to cover the slowest ending: invisibility lasts a little over 3.5 s after
        // SetVisible.
        world.run(3.7);
        EXPECT_FLOAT_EQ(runner->Agent()->speed(), runner->startRunSpeed) << c.name;
    }
}

TEST_F(BabyTest, ArmourTakesOnePointAGroupAndTheRestGoesThrough) {
    struct Case {
        int armour;
        int damage;
        int returned;
        int armourLeft;
        int thrownOff;
        bool dies;
    };
    // The return value is health plus armour left, from one point of health and two of armour.
    // Damage 1 leaves 1 + 1 = 2; damage 2 uses up the armour and returns 1; damage 100 loses 2 to
    // the armour and 98 to health, giving 1 - 98 = -97.
    for (Case c : {Case{2, 1, 2, 1, 1, false}, Case{2, 2, 1, 0, 2, false}, Case{2, 100, -97, 0, 2, true}}) {
        Armour(c.armour);
        EXPECT_EQ(baby->TakeDamage(Hit(c.damage)), c.returned) << c.damage;
        EXPECT_EQ(baby->armor, c.armourLeft) << c.damage;
        int thrown = 0;
        for (const platform::RigidBody* piece : pieces) thrown += piece->isKinematic() ? 0 : 1;
        EXPECT_EQ(thrown, c.thrownOff) << c.damage;
        EXPECT_EQ(baby->State() == State::Dead, c.dies) << c.damage;
        // The deadly case has to stay last in the list: Dead is final, so this baby could not
        // serve another one.
        if (c.dies) return;
        // A fresh baby for the next case.
        for (platform::RigidBody* piece : pieces) platform::destroy(&piece->object());
        // Pieces and groups are emptied together. Otherwise the next case would count bodies
        // already destroyed, and the armour count would no longer match the groups.
        pieces.clear();
        baby->armorLists.clear();
        // Longer than the half second of hit cooldown, or the next case's hit would be ignored.
        world.run(0.6);
    }
}

TEST_F(BabyTest, TheAngelRingTakesTheHitLeavesTheArmourAndGivesTwoSecondsOfProtection) {
    Armour(1);
    // The ring is spent before the armour: one hit takes angleArmor from 1 to 0 and leaves armor
    // at 1, so the call returns 1 + 1 = 2.
    baby->ActiveAngleArmor();
    EXPECT_EQ(baby->TakeDamage(Hit(1)), 2) << "health plus the armour left";
    EXPECT_EQ(baby->armor, 1);
    EXPECT_EQ(baby->angleArmor, 0);
    EXPECT_TRUE(baby->Invulnerable());
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 0.5f) << "the save comes in slow motion";
    // The world runs in real seconds. The first 0.5 s at half speed yields 0.25 s of game time, so
    // two game seconds end a little after 2.25 real ones. The protection is therefore checked at
    // 1.9 s, still on, and at 2.5 s, over.
    world.run(0.8);
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f) << "back to speed after 0.5 s and 0.15 s";
    world.run(1.1);
    EXPECT_TRUE(baby->Invulnerable());
    world.run(0.6);
    EXPECT_FALSE(baby->Invulnerable()) << "2 s of game time, which the slow start stretched";
    EXPECT_FLOAT_EQ(platform::Time::timeScale(), 1.0f);
}

TEST_F(BabyTest, ADeathIsHeardAndOnlyASaucersHitLeavesTheBabyStanding) {
    int heard = 0;
    // The event is static, so one subscription hears the deaths of all babies made below. The
    // handler writes to heard by reference, which is why heard is declared first and outlives the
    // subscription.
    platform::Subscription dead =
        Baby::OnBlueBabyDead.subscribe(platform::Handler<Baby*>([&](Baby*) { ++heard; }));
    for (DamageType type : {DamageType::Normal, DamageType::UFO}) {
        Baby* victim = MakeBaby();
        EXPECT_EQ(victim->TakeDamage(Hit(1, type)), 0);
        EXPECT_EQ(victim->State(), State::Dead);
        EXPECT_EQ(victim->object().activeSelf(), type == DamageType::UFO);
    }
    EXPECT_EQ(heard, 2);
}

TEST_F(BabyTest, TheCorpseIsThrownFromTheBabyAndOutlivesItUnlessASaucerTookIt) {
    for (DamageType type : {DamageType::Normal, DamageType::UFO}) {
        platform::Object* parent = platform::Object::create("Field");
        Baby* victim = MakeBaby();
        // The baby gets a parent of its own so that there is a place for the corpse to move to
        // when it leaves the baby.
        victim->transform().setParent(&parent->transform(), false);
        platform::Object* corpse = platform::Object::create("DeadBody", &victim->object());
        auto* part = corpse->addComponent<platform::RigidBody>();
        part->setKinematic(true);
        auto* body = corpse->addComponent<Kivo::DeadBody>();
        body->parts = {platform::Ref<platform::RigidBody>(part)};
        victim->deadGo = platform::Ref<Kivo::DeadBody>(body);
        // The corpse starts switched off with a kinematic part, so both the switching on and the
        // release to physics can be seen as changes.
        corpse->setActive(false);
        victim->TakeDamage(Hit(1, type));
        const bool thrown = type != DamageType::UFO;
        // The check is on the hierarchy because a normal death switches the baby off: a corpse
        // still hanging under it would be active itself and yet not be seen.
        EXPECT_EQ(corpse->activeInHierarchy(), thrown);
        EXPECT_EQ(&corpse->transform().parent()->object(), thrown ? parent : &victim->object());
        EXPECT_EQ(part->isKinematic(), !thrown);
        EXPECT_EQ(body->Body(), corpse);
    }
}

TEST_F(BabyTest, SpeedBonusesGrowFromTheStartSpeedsAndOnlyShoesSmoke) {
    platform::Object* smoke = platform::Object::create("Smoke", &baby->object());
    baby->fxSmoke = smoke->ref();
    struct Case {
        Kivo::SpeedupRune::SpeedUpType type;
        bool smokes;
    };
    for (Case c : {Case{Kivo::SpeedupRune::SpeedUpType::Shoes, true}, Case{Kivo::SpeedupRune::SpeedUpType::None, false}}) {
        // The second call must change nothing: 1.5 times the start speed is one bonus of 0.5,
        // while stacking would give 2 or 2.25 times. The shoes come first, and their end leaves
        // the smoke off for the type that must not smoke.
        baby->BonusSpeed(0.5f, c.type);
        baby->BonusSpeed(0.5f, c.type);
        EXPECT_FLOAT_EQ(baby->RunSpeed(), 1.5f * baby->startRunSpeed) << "a second bonus does not stack";
        EXPECT_FLOAT_EQ(baby->swimSpeed, 1.5f * baby->startSwimSpeed);
        EXPECT_EQ(smoke->activeSelf(), c.smokes);
        baby->StopBonusSpeed(0.5f);
        EXPECT_FLOAT_EQ(baby->RunSpeed(), baby->startRunSpeed);
        EXPECT_FALSE(smoke->activeSelf());
    }
}

TEST_F(BabyTest, InvisibilityIsFasterAndEndsThreeAndAHalfSecondsAfterTheBlinkBegins) {
    // The state at the start decides the ending: a baby that stands goes into the hiding pose once
    // the invisibility is over.
    baby->ChangeState(State::Idle);
    baby->SetInvisible();
    EXPECT_TRUE(baby->Invisible());
    EXPECT_FLOAT_EQ(baby->RunSpeed(), 1.3f * baby->startRunSpeed);
    // This only begins the blink. The faster run and Invisible() hold until it has run out,
    // between 3.5 s and 3.7 s later.
    baby->SetVisible();
    world.run(3.5);
    EXPECT_TRUE(baby->Invisible()) << "still blinking";
    world.run(0.2);
    EXPECT_FALSE(baby->Invisible());
    EXPECT_FLOAT_EQ(baby->RunSpeed(), baby->startRunSpeed);
    EXPECT_EQ(baby->State(), State::Dummy) << "a standing baby hides again";
}

// What the player sees of the protections: the flash while untouchable, the blink back into sight.
class BabyLooks : public BabyTest {
protected:
    // The body is added after the baby's first frame, so the effects have to find the renderer
    // later than that. The tests read the colour through skin, which is the renderer's own
    // material.
    BabyLooks() {
        platform::Object* body = platform::Object::create("Body", &baby->Model()->object());
        auto* renderer = body->addComponent<platform::MeshRenderer>();
        renderer->setSharedMaterial(platform::Material::create(platform::Shader::find("lit")));
        skin = renderer->material();
        skin->setColor(kBlue);
    }
    // Red is far below white's 1.0, so the red channel alone tells a flash from the baby's own
    // colour.
    static constexpr platform::Color kBlue{0.3f, 0.75f, 0.97f, 1.0f};
    std::shared_ptr<platform::Material> skin;
};

TEST_F(BabyLooks, AnUntouchableBabyFlashesForTwoSecondsAndGetsItsOwnColourBack) {
    baby->invuColor = platform::Color::white();
    baby->DoInvulnerable();
    // One flash takes 0.2 s: white at 0.1 s, blue again at 0.2 s. The third check comes at 2.05 s,
    // just past the protection, and the last at 2.35 s, which would fall in the middle of a flash
    // if one were still running.
    world.run(0.1);
    EXPECT_GT(skin->color().r, 0.9f) << "flashed to white";
    world.run(0.1);
    EXPECT_LT(skin->color().r, 0.4f) << "and back";
    world.run(1.85);
    EXPECT_FALSE(baby->Invulnerable());
    EXPECT_EQ(skin->color(), kBlue);
    world.run(0.3);
    EXPECT_EQ(skin->color(), kBlue) << "the flash has stopped";
}

TEST_F(BabyLooks, TheBlinkBackIntoSightEndsFullySeen) {
    baby->ChangeState(State::Idle);
    baby->SetInvisible();
    EXPECT_FLOAT_EQ(skin->color().a, 0.5f);
    baby->SetVisible();
    // The alpha swings between 0.5 and 1 in steps of 0.3 s. A blink still running at 2.2 s would
    // be partway through a swing, so an alpha of exactly 1 shows that it has ended.
    world.run(0.3);
    EXPECT_NEAR(skin->color().a, 1.0f, 0.05f);
    world.run(0.3);
    EXPECT_NEAR(skin->color().a, 0.5f, 0.05f) << "blinking";
    world.run(1.6);
    EXPECT_FLOAT_EQ(skin->color().a, 1.0f);
    EXPECT_EQ(skin->color().r, kBlue.r);
}

TEST_F(BabyTest, TheGiantIsUntouchableFasterAndShrinksBackWhenItEnds) {
    // The scale is set to one so that the growth factor of 1.8 can be read directly. Growing and
    // shrinking each have to finish within the 0.3 s given to them.
    baby->Model()->setLocalScale(platform::Vec3::one());
    baby->ActiveGiant();
    world.run(0.3);
    EXPECT_TRUE(baby->Invulnerable());
    EXPECT_FLOAT_EQ(baby->RunSpeed(), 1.5f * baby->startRunSpeed);
    EXPECT_FLOAT_EQ(baby->swimSpeed, 1.3f * baby->startSwimSpeed);
    EXPECT_NEAR(baby->Model()->localScale().x, 1.8f, 1e-3f);
    baby->DeactiveGiant();
    world.run(0.3);
    EXPECT_FALSE(baby->Invulnerable());
    EXPECT_FLOAT_EQ(baby->RunSpeed(), baby->startRunSpeed);
    EXPECT_NEAR(baby->Model()->localScale().x, 1.0f, 1e-3f);
}

TEST_F(BabyTest, TheMasterCardIsCarriedFromTheStart) {
    platform::Object* card = platform::Object::create("KeyMaster", &baby->object());
    // Switched off first, so that finding it on proves StartWithKeyMaster shows the card as well
    // as granting it.
    card->setActive(false);
    baby->keyMaster = card->ref();
    baby->StartWithKeyMaster();
    EXPECT_TRUE(baby->HasCardOpenDoor());
    EXPECT_TRUE(card->activeSelf());
}

TEST_F(BabyTest, ABabyWearingASkinThisBuildLacksStillDiesWhole) {
    auto* data = platform::Object::create("Data")->addComponent<Kivo::GameplayData>();
    // The data object exists but its current skin is empty, so the death has to run to its end
    // without one: state, object and component must all show it.
    data->CurrentSkin = {};
    EXPECT_EQ(baby->TakeDamage(Hit(1)), 0);
    EXPECT_EQ(baby->State(), State::Dead);
    EXPECT_FALSE(baby->object().activeSelf());
    EXPECT_FALSE(baby->enabled());
}

}  // namespace
