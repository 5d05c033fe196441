// Runes on a small squad level: who can pick one up, what each kind changes on the squad and what its end
// restores, two powers running over each other, and a rune group handing out one rune.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "combat/FreezeRune.h"
#include "combat/GiantRune.h"
#include "combat/GrassMachineRune.h"
#include "combat/InvisibleRune.h"
#include "combat/LeaderRunes.h"
#include "combat/PowerupManager.h"
#include "combat/RuneGroup.h"
#include "combat/RuneLink.h"
#include "combat/SpeedupRune.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "combat/RedMan.h"
#include "level/Level.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::Baby;
using platform::Object;

// Puts runes on a small squad level and has the first baby run into them by calling onTriggerEnter
// directly, so a pickup takes effect at once without physics. The tests then read the squad, the
// static state of the rune classes and the PowerupManager's list of active runes while the world
// clock runs through each power and past its end. A second fixture does the same on level 2, where
// four guards can be frozen. Timing is checked from both sides: a power must still hold shortly
// before its end and be gone some time after it.
class RuneTest : public level_test::LevelTest {
protected:
    RuneTest() {
        Object::create("Powerups")->addComponent<Kivo::PowerupManager>();
        StartLevel(1);
        // One collider for each baby in squad order, so colliders[0] is the body of Squad()[0],
        // the baby that does the picking.
        for (Baby* baby : Squad()) colliders.push_back(baby->object().addComponent<platform::SphereCollider>());
        // Starting the level logs events of its own; they are read away here so a test sees just
        // what its runes log.
        Events();
    }

    template <class R>
    R* Place(const std::string& name, Object* parent = nullptr) {
        Object* holder = Object::create(name, parent);
        return holder->addComponent<R>();
    }

    // The first squad baby runs into the rune.
    void RunInto(Kivo::Rune& rune) {
        // A rune ignores a baby in any other state, so the baby has to be running before the
        // trigger is raised.
        Squad()[0]->ChangeState(Baby::BabyState::Running);
        rune.onTriggerEnter(*colliders[0]);
    }

    std::vector<platform::SphereCollider*> colliders;
};

TEST_F(RuneTest, OnlyARunningSquadBabyPicksARuneUp) {
    auto* rune = Place<Kivo::CoinRune>("Coin");
    // Taken before the refused attempts, so the drop of exactly one at the end also shows that
    // neither of them was counted.
    const int left = Level().NumberPowerUp();
    Squad()[0]->ChangeState(Baby::BabyState::Idle);
    rune->onTriggerEnter(*colliders[0]);
    EXPECT_TRUE(rune->object().activeSelf()) << "a baby standing still walks through";
    // The baby is made to run next, so the tag is then the one thing that can keep the rune from
    // being picked up.
    colliders[0]->object().setTag("Untagged");
    Squad()[0]->ChangeState(Baby::BabyState::Running);
    rune->onTriggerEnter(*colliders[0]);
    EXPECT_TRUE(rune->object().activeSelf()) << "only what is tagged a baby";
    colliders[0]->object().setTag("Baby");

    std::vector<Kivo::Rune*> heard;
    platform::Subscription collected =
        Kivo::Rune::OnRuneCollected.subscribe(platform::Handler<Kivo::Rune*>([&](Kivo::Rune* r) { heard.push_back(r); }));
    rune->onTriggerEnter(*colliders[0]);
    EXPECT_FALSE(rune->object().activeSelf());
    EXPECT_EQ(rune->Baby(), Squad()[0]);
    EXPECT_EQ(heard, std::vector<Kivo::Rune*>{rune});
    EXPECT_EQ(Level().NumberPowerUp(), left - 1);
    // The event ends in the name of the rune's object, Coin. It must be the sole entry, so the two
    // refusals logged nothing.
    EXPECT_EQ(Events(), std::vector<std::string>{"level_1_pick_rune_Coin"});
}

TEST_F(RuneTest, EachRuneGrantsItsPowerAndItsEndRestoresTheSquad) {
    struct Case {
        const char* what;
        std::function<Kivo::Rune*()> place;
        // Called again at each moment of interest, so it has to read the squad afresh and hold no
        // result from an earlier call.
        std::function<bool()> granted;  // the power shows on the squad
        bool restored;                           // the end takes it away again
    };
    const float startSpeed = Squad()[1]->RunSpeed();
    // The cases run one after another on the same squad, so each power must be gone before a later
    // case relies on the squad's normal state. Speed and invisibility are read on babies other
    // than the one that picked the rune up, which shows that the whole squad is affected. The
    // angel ring and the armour stay, but no other case looks at them.
    const Case cases[] = {
        {"speed-up: every baby runs faster, back to the start speed at the end",
         [this] { return Place<Kivo::SpeedupRune>("Speedup_Shoes"); },
         [this, startSpeed] { return Squad()[1]->RunSpeed() > startSpeed * 1.29f; }, true},
        {"invisible: the squad cannot be seen until the end",
         [this] { return Place<Kivo::InvisibleRune>("Invisible"); },
         [this] { return Kivo::InvisibleRune::IsActive && Squad()[2]->Invisible(); }, true},
        {"giant: the leader grows invulnerable, the others hide in it until the end",
         [this] { return Place<Kivo::GiantRune>("Giant"); },
         [this] {
             Baby* leader = squad->LeaderBaby();
             // Either of the first two babies may be the leader, so the one that is not is chosen
             // as the follower.
             Baby* other = Squad()[0] == leader ? Squad()[1] : Squad()[0];
             return Kivo::GiantRune::IsActive && leader->Invulnerable() && !other->object().activeSelf();
         },
         true},
        {"mowing car: the leader drives, the others ride hidden until the end",
         [this] { return Place<Kivo::GrassMachineRune>("GrassMachine"); },
         [this] {
             Baby* leader = squad->LeaderBaby();
             Baby* other = Squad()[0] == leader ? Squad()[1] : Squad()[0];
             return leader->Driving() && !other->object().activeSelf();
         },
         true},
        {"angel: the leader keeps its ring", [this] { return Place<Kivo::AngelRune>("Angel"); },
         [this] { return squad->LeaderBaby()->angleArmor == 1; }, false},
        {"armour: the leader keeps one piece", [this] { return Place<Kivo::ArmorRune>("Armor"); },
         [this] { return squad->LeaderBaby()->armor == 1; }, false},
    };
    for (const Case& c : cases) {
        Kivo::Rune* rune = c.place();
        EXPECT_FALSE(c.granted()) << c.what << ": not before the pickup";
        RunInto(*rune);
        EXPECT_TRUE(c.granted()) << c.what;
        // Pickup to here is 9.5 s and the next wait brings it to 14.5 s, so the end of a timed
        // power has to fall between the two.
        world.run(9.5);
        EXPECT_TRUE(c.granted()) << c.what << ": still running at 9.5 s";
        world.run(5.0);  // the end, and the blink back into sight after invisibility
        EXPECT_EQ(c.granted(), !c.restored) << c.what;
        // Holds for the lasting runes too: the leader keeps the ring or armour, but the manager no
        // longer lists the rune as running.
        EXPECT_TRUE(Kivo::PowerupManager::Instance->ActiveRunes().empty()) << c.what;
    }
}

// The second rune's bonus is gone with the first's end although it still runs: powers do not stack.
TEST_F(RuneTest, TwoSpeedRunesRunOverEachOtherEachOnItsOwnClock) {
    Baby* baby = Squad()[1];
    const float startSpeed = baby->RunSpeed();
    auto* first = Place<Kivo::SpeedupRune>("Speedup_Shoes");
    auto* second = Place<Kivo::SpeedupRune>("Speedup_Shoes");
    RunInto(*first);
    world.run(4.0);
    RunInto(*second);
    EXPECT_EQ(Kivo::PowerupManager::Instance->ActiveRunes().size(), 2u);
    // The first rune is now 10.5 s old and has ended; the second, picked up at 4 s, is 6.5 s old
    // and still running.
    world.run(6.5);
    EXPECT_FLOAT_EQ(baby->RunSpeed(), startSpeed) << "the first's end";
    EXPECT_EQ(Kivo::SpeedupRune::Type, Kivo::SpeedupRune::SpeedUpType::None);
    EXPECT_EQ(Kivo::PowerupManager::Instance->ActiveRunes().size(), 1u);
    // At 14.5 s the second rune has reached 10.5 s of its own and must have ended as well.
    world.run(4.0);
    EXPECT_TRUE(Kivo::PowerupManager::Instance->ActiveRunes().empty());
}

TEST_F(RuneTest, ARuneGroupHandsOutOneRuneBreaksAllAndSinksItsChain) {
    Object* groupObject = Object::create("RuneGroup3");
    // The group stays inactive until its three runes, its link and its break effect are in place,
    // because it gathers its runes when it goes live.
    groupObject->setActive(false);
    Object* breakFx = Object::create("RuneBreak");
    breakFx->setActive(false);
    auto* a = Place<Kivo::CoinRune>("CoinA", groupObject);
    auto* b = Place<Kivo::AngelRune>("Angel", groupObject);
    auto* c = Place<Kivo::ArmorRune>("Armor", groupObject);
    auto* link = groupObject->addComponent<Kivo::RuneLink>();
    auto* group = groupObject->addComponent<Kivo::RuneGroup>();
    group->runeBreakFxTemplate = platform::Ref<Object>(breakFx);
    groupObject->setActive(true);
    ASSERT_EQ(group->Runes().size(), 3u);
    auto* outsider = Place<Kivo::CoinRune>("Outsider");

    // The collected event is static and reaches listeners for any rune, so the group has to tell
    // its own runes from others. This pickup comes first, while the group is still untouched.
    RunInto(*outsider);
    EXPECT_FALSE(group->Collected()) << "a rune outside the group";
    RunInto(*b);
    EXPECT_TRUE(group->Collected());
    EXPECT_FALSE(a->object().activeSelf());
    EXPECT_FALSE(c->object().activeSelf());
    int bursts = 0;
    // The bursts are copies of the inactive template placed under the gameplay object. A copy's
    // name may carry a suffix, so just its beginning is compared.
    for (int i = 0; i < gameplay->transform().childCount(); ++i)
        if (gameplay->transform().child(i)->object().name().starts_with("RuneBreak")) ++bursts;
    EXPECT_EQ(bursts, 3) << "every rune of the group bursts, the picked one too";
    world.run(2.5);
    EXPECT_NEAR(link->transform().position().y, -Kivo::RuneLink::SinkDepth, 1e-3f);
}

// The boss test level's four post guards.
class FreezeRuneTest : public level_test::LevelTest {
protected:
    FreezeRuneTest() {
        Object::create("Powerups")->addComponent<Kivo::PowerupManager>();
        StartLevel(2);
        collider = Squad()[0]->object().addComponent<platform::SphereCollider>();
    }
    platform::SphereCollider* collider = nullptr;
};

TEST_F(FreezeRuneTest, GuardsFreezeHalfASecondAfterPickupAndOnlyThoseStillFrozenThawAtTheEnd) {
    const std::vector<platform::Ref<Kivo::RedMan>>& guards = Level().Redmans();
    ASSERT_EQ(guards.size(), 4u);
    auto* rune = Object::create("Freeze_Electric")->addComponent<Kivo::FreezeRune>();
    rune->type = Kivo::FreezeRune::Type::Electric;
    Squad()[0]->ChangeState(Baby::BabyState::Running);
    rune->onTriggerEnter(*collider);
    // The static type is set at the pickup itself, before any guard has frozen.
    EXPECT_EQ(Kivo::FreezeRune::CurrentType, Kivo::FreezeRune::Type::Electric);
    world.run(0.3);
    EXPECT_NE(guards[0]->State(), Kivo::RedMan::MState::Freeze) << "not yet";
    // Now 0.6 s after the pickup, past the half-second delay.
    world.run(0.3);
    for (const auto& guard : guards) EXPECT_EQ(guard->State(), Kivo::RedMan::MState::Freeze);
    guards[1]->ChangeState(Kivo::RedMan::MState::Win);  // out of the ice before the end
    // Brings the time since pickup to 10.2 s, past the end of the freeze.
    world.run(9.6);
    // Needed for the next check to mean anything: if the remembered state were Freeze, a guard
    // still in the ice would pass it.
    EXPECT_NE(guards[0]->LastFreezeState(), Kivo::RedMan::MState::Freeze);
    EXPECT_EQ(guards[0]->State(), guards[0]->LastFreezeState()) << "back to what it did when it froze";
    // The thaw touches just the guards it finds frozen, so one that left the ice earlier keeps its
    // newer state.
    EXPECT_EQ(guards[1]->State(), Kivo::RedMan::MState::Win) << "not sent back";
}

}  // namespace
