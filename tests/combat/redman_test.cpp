// The melee guard: what each event does in each state, its hits (one a frame, at most two points of
// health), the knock-back and the freeze, its blow and its death, on the small squad level.
#include "combat/RedMan.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <string>
#include <vector>

#include "combat/ArcView.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/DamageInfo.h"
#include "level/Gameplay.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::DamageInfo;
using Kivo::DamageType;
using Kivo::RedMan;
using State = RedMan::MState;
using platform::Vec3;

// Builds melee guards in code on level 1 and checks how they answer hits, sightings, freezes and
// the end of a level. MakeGuard wires a guard to its cone, hat and health bar and steps the world
// once to start it; the tests then call TakeDamage, Notice or ChangeState and read the state back.
// Two parameterised suites carry the tables, one of state, event and result, the other of death
// causes and what each one counts and logs. A guard accepts a single hit a frame, so tests that
// strike twice must step the world in between.
constexpr int kBaby = 10;
constexpr int kBlock = 17;
constexpr int kCorpse = 23;
constexpr int kGlass = 30;

class RedManTest : public level_test::LevelTest {
protected:
    RedManTest() { StartLevel(1); }

    // A guard with its cone, away from the squad unless placed near it; started by the next step.
    RedMan* MakeGuard(Vec3 at, float yaw, bool stayMan, int health = 1) {
        platform::Object* o = platform::Object::create("Guard");
        o->setLayer(13);
        o->transform().setPositionAndRotation(at, platform::Quat::euler(0, yaw, 0));
        o->addComponent<platform::CapsuleCollider>();
        platform::Object* cone = platform::Object::create("Cone", o);
        auto* view = cone->addComponent<Kivo::ArcView>();
        // The mask names babies, blocks and corpses. Glass, on layer 30, is left out, so a pane
        // does not stop the cone's rays.
        view->hitLayer = platform::LayerMask::fromLayers({kBaby, kBlock, kCorpse});
        auto* guard = o->addComponent<RedMan>();
        guard->arcView = view;
        guard->stayMan = stayMan;
        guard->health = health;
        hat = platform::Object::create("Hat", o)->addComponent<platform::RigidBody>();
        // The hat starts kinematic and sits on the guard, so a later non-kinematic body with
        // another parent shows it was knocked off.
        hat->setKinematic(true);
        guard->hatGo = hat;
        // The hat and fill2 fields are overwritten by each call, so they belong to the guard made
        // last.
        fill2 = platform::Object::create("Fill2", o);
        guard->healthFill2 = fill2->ref();
        // The cone, post flag and health have to be set before this step, since the guard starts
        // in it. A health of 5 given here, for example, reads as 2 afterwards.
        world.step();
        return guard;
    }

    // The leader stands solid on the babies' layer, the others leave the cone's rays alone.
    Kivo::Baby& SolidLeader() {
        Kivo::Baby& leader = *squad->LeaderBaby();
        leader.object().setLayer(kBaby);
        auto* body = leader.object().addComponent<platform::BoxCollider>();
        body->setSize(Vec3(1, 3, 1));
        // Half the height of 3, so the box stands on the ground from 0 to 3 instead of sinking
        // halfway into it.
        body->setCenter(Vec3(0, 1.5f, 0));
        return leader;
    }

    // A see-through pane between the guard and the baby: the guard's sight goes through it.
    void GlassAt(Vec3 center) {
        platform::Object* pane = platform::Object::create("Glass");
        pane->setLayer(kGlass);
        pane->transform().setPosition(center);
        pane->addComponent<platform::BoxCollider>()->setSize(Vec3(2, 1, 0.05f));
    }

    static DamageInfo Hit(int damage, DamageType type = DamageType::Normal) {
        return DamageInfo(type, Vec3::forward(), damage);
    }

    bool Logged(const std::vector<std::string>& events, const std::string& name) {
        return std::find(events.begin(), events.end(), name) != events.end();
    }

    // Far enough from the squad that a guard facing along z keeps the state a test puts it in
    // until the test's own event comes.
    const Vec3 kAway{3, 0, 8};
    platform::RigidBody* hat = nullptr;
    platform::Object* fill2 = nullptr;
};

// ---- the state table ----

enum class Event { Notice, PlayerWon, PlayerLost, SurvivedHit, KillingHit, Respawn, Freeze };

// One line of the state table. PrintTo gives the state and event as numbers, so a failing row can
// be found from the test output.
struct Row {
    State from;
    Event event;
    State to;
    friend void PrintTo(const Row& r, std::ostream* os) {
        *os << "state " << static_cast<int>(r.from) << " event " << static_cast<int>(r.event);
    }
};

class RedManStates : public RedManTest, public testing::WithParamInterface<Row> {};

// A post guard at its post, two points of health, put in the row's state and sent the row's event.
TEST_P(RedManStates, EachEventInEachState) {
    const Row& row = GetParam();
    RedMan* guard = MakeGuard(kAway, 0, true, 2);
    // Death is reached through a real hit, two points against two points of health, and not by a
    // forced change of state. The dead rows therefore test a guard that went through its whole
    // death.
    if (row.from == State::Dead)
        guard->TakeDamage(Hit(2));
    else
        guard->ChangeState(row.from);
    // Without this step a hit in the row's event would fall in the same frame as the killing hit
    // above and be refused for that reason, and the dead rows would prove nothing about being
    // dead.
    world.step();
    switch (row.event) {
        // The point lies one unit straight ahead of the guard, which stands at (3, 0, 8) and faces
        // along z.
        case Event::Notice: guard->Notice(Vec3(3, 0, 9)); break;
        case Event::PlayerWon: guard->OnPlayerWin(); break;
        // The names are seen from opposite sides: the player losing puts the guard in Win, and the
        // player winning puts it in Lose.
        case Event::PlayerLost: guard->ChangeState(State::Win); break;
        // One point against a health of two leaves one, so the guard lives. The killing hit takes
        // both points at once.
        case Event::SurvivedHit: guard->TakeDamage(Hit(1)); break;
        case Event::KillingHit: guard->TakeDamage(Hit(2)); break;
        case Event::Respawn: guard->ChangeStateOnRespawn(); break;
        case Event::Freeze: guard->ChangeState(State::Freeze); break;
    }
    EXPECT_EQ(guard->State(), row.to);
}

// Dead is final: each row that starts there also ends there, whatever the event. Respawn leads to
// Idle in these rows because the guard is made as a post guard; a patrolling one goes back to
// Patrol, as a test below checks.
INSTANTIATE_TEST_SUITE_P(
    RedMan, RedManStates,
    testing::Values(
        Row{State::Idle, Event::Notice, State::BrainStorm}, Row{State::Patrol, Event::Notice, State::BrainStorm},
        Row{State::Chasing, Event::Notice, State::BrainStorm}, Row{State::Dead, Event::Notice, State::Dead},
        Row{State::Idle, Event::PlayerWon, State::Lose}, Row{State::Attacking, Event::PlayerWon, State::Lose},
        Row{State::Freeze, Event::PlayerWon, State::Lose}, Row{State::Dead, Event::PlayerWon, State::Dead},
        Row{State::Patrol, Event::PlayerLost, State::Win}, Row{State::Chasing, Event::PlayerLost, State::Win},
        Row{State::Idle, Event::SurvivedHit, State::Hited}, Row{State::Attacking, Event::SurvivedHit, State::Hited},
        Row{State::Freeze, Event::SurvivedHit, State::Hited}, Row{State::Dead, Event::SurvivedHit, State::Dead},
        Row{State::Idle, Event::KillingHit, State::Dead}, Row{State::Chasing, Event::KillingHit, State::Dead},
        Row{State::Win, Event::KillingHit, State::Dead}, Row{State::Win, Event::Respawn, State::Idle},
        Row{State::Chasing, Event::Respawn, State::Idle}, Row{State::Dead, Event::Respawn, State::Dead},
        Row{State::Patrol, Event::Freeze, State::Freeze}, Row{State::Dead, Event::Freeze, State::Dead}));

TEST_F(RedManTest, AStartedGuardStandsAtItsPostOrWalksItsPatrol) {
    EXPECT_EQ(MakeGuard(kAway, 0, true)->State(), State::Idle);
    // Each further guard is set one unit along x so that they do not stand inside each other.
    EXPECT_EQ(MakeGuard(kAway + Vec3(1, 0, 0), 0, false)->State(), State::Patrol);
    RedMan* revived = MakeGuard(kAway + Vec3(2, 0, 0), 0, false);
    revived->ChangeState(State::Win);
    revived->ChangeStateOnRespawn();
    EXPECT_EQ(revived->State(), State::Patrol) << "a revive sends a patrolling guard back on its patrol";
}

// ---- hits ----

TEST_F(RedManTest, AGuardTakesOneHitAFrameAndAtMostTwoPointsOfHealth) {
    // TakeDamage returns the health that is left. Here 5 is cut to 2, the first hit leaves 1, the
    // second in the same frame still returns 1, and the hit after the step returns 0.
    RedMan* guard = MakeGuard(kAway, 0, true, 5);
    EXPECT_EQ(guard->GetHealth(), 2) << "two or more makes a two-hit guard";
    EXPECT_TRUE(hat->object().activeSelf()) << "with its hat on";
    EXPECT_EQ(guard->TakeDamage(Hit(1)), 1);
    EXPECT_EQ(guard->TakeDamage(Hit(1)), 1) << "a second hit in the same frame is refused";
    world.step();
    EXPECT_EQ(guard->TakeDamage(Hit(1)), 0);
    EXPECT_TRUE(guard->Dead());
}

TEST_F(RedManTest, ASurvivedHitKnocksTheHatOffAndTheGuardQuickPatrolsAfterTurningToTheBlow) {
    RedMan* guard = MakeGuard(kAway, 0, false, 2);
    // The blow travels along +x and a little upward. The guard starts facing +z and must end
    // facing -x, where the blow came from, with the upward part ignored.
    guard->TakeDamage(DamageInfo(DamageType::Normal, Vec3(1, 0.5f, 0), 1));
    EXPECT_EQ(guard->State(), State::Hited);
    EXPECT_FALSE(fill2->activeSelf()) << "the second segment of the bar goes";
    EXPECT_FALSE(hat->isKinematic()) << "the hat flies off";
    EXPECT_NE(hat->transform().parent(), &guard->transform());
    world.run(0.1);
    EXPECT_EQ(guard->State(), State::Hited) << "the knock-back slides for 0.2 s";
    // The slide takes 0.2 s and a quarter turn at 100 degrees a second 0.9 s, about 1.1 s
    // together. With the 0.1 s already run, this makes 1.3 s, just past both.
    world.run(1.2);
    EXPECT_EQ(guard->State(), State::QuickPatrol) << "then it turns toward the blow at 100 degrees a second";
    EXPECT_LT(Vec3::angle(guard->transform().forward(), Vec3(-1, 0, 0)), 1.0f);
}

TEST_F(RedManTest, AGuardFrozenDuringItsKnockBackStaysFrozenAndThawsToWhatItFrozeIn) {
    RedMan* guard = MakeGuard(kAway, 0, false, 2);
    guard->TakeDamage(Hit(1));
    // Frozen in the same frame as the hit, so the knock-back has not yet run its course when the
    // ice takes hold.
    guard->ChangeState(State::Freeze);
    // Well past the 0.2 s slide, so a slide that still ended under the ice and moved the guard on
    // would show here.
    world.run(1.5);
    EXPECT_EQ(guard->State(), State::Freeze);
    EXPECT_EQ(guard->LastFreezeState(), State::Hited);
    guard->ChangeState(State::Patrol);
    EXPECT_EQ(guard->LastFreezeState(), State::Hited) << "only the freeze records where it froze";
}

// ---- the blow and the death ----

TEST_F(RedManTest, AGuardStrikesABabyItSeesThroughGlassAndTheBlowLandsAfterTheGuardDied) {
    Kivo::Baby& baby = SolidLeader();
    const Vec3 at = baby.transform().position();
    GlassAt(at + Vec3(0, 0.5f, 0.35f));
    RedMan* guard = MakeGuard(at + Vec3(0, 0, 0.7f), 180, true);
    // The guard has already started; this further step lets it see the baby with everything in
    // place and begin its blow.
    world.step();
    ASSERT_EQ(guard->State(), State::Attacking);
    EXPECT_EQ(guard->Target(), &baby);
    // The guard dies in the middle of its strike, before the blow lands. The blow must not depend
    // on the striker being alive when its time comes.
    guard->TakeDamage(Hit(1));
    ASSERT_TRUE(guard->Dead());
    EXPECT_EQ(baby.State(), Kivo::Baby::BabyState::LookAround) << "the blow is still on its way";
    // The blow lands within this 0.35 s, and the events below show both deaths: the guard's and
    // the baby's.
    world.run(0.35);
    EXPECT_EQ(baby.State(), Kivo::Baby::BabyState::Dead);
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(Logged(events, "level_1_enemy_killed"));
    EXPECT_TRUE(Logged(events, "level_1_redman_kill_0"));
    EXPECT_EQ(gameplay->RedmanKill(), 1);
}

// A cause of death and what it should leave behind: whether the kill counter rises, and which
// special kill event is logged.
struct Death {
    DamageType cause;
    bool whileStriking;
    bool counted;
    const char* event;  // logged besides "level_1_enemy_killed"; empty: none
    friend void PrintTo(const Death& d, std::ostream* os) {
        *os << "cause " << static_cast<int>(d.cause) << (d.whileStriking ? " while striking" : "");
    }
};

class RedManDeaths : public RedManTest, public testing::WithParamInterface<Death> {};

TEST_P(RedManDeaths, EveryDeathIsHeardButOnlyAFightsDeathIsCounted) {
    const Death& d = GetParam();
    RedMan* guard = MakeGuard(kAway, 0, true);
    // Striking matters for a stealth death: a guard caught while attacking still counts as a kill
    // but logs no stone kill.
    if (d.whileStriking) guard->ChangeState(State::Attacking);
    // The result is dropped on purpose: the events up to here come from starting the level and are
    // not part of the death being tested.
    Events();
    int heard = 0;
    // Subscribed before the hit, because OnDead is raised inside TakeDamage; the count is checked
    // with no step in between.
    auto listening = RedMan::OnDead.subscribe([&heard](platform::Transform*) { ++heard; });
    guard->TakeDamage(Hit(1, d.cause));
    EXPECT_EQ(heard, 1);
    EXPECT_EQ(gameplay->RedmanKill(), d.counted ? 1 : 0);
    const std::vector<std::string> events = Events();
    EXPECT_TRUE(Logged(events, "level_1_enemy_killed"));
    // Both names are checked for every row, so a wrong special event fails as surely as a missing
    // one. An empty expected name matches neither, which demands that both be absent.
    for (const char* kill : {"level_1_stone_kill", "level_1_water_kill"})
        EXPECT_EQ(Logged(events, kill), std::string(d.event) == kill) << kill;
    EXPECT_EQ(guard->object().activeSelf(), d.cause == DamageType::UFO) << "a saucer takes the guard whole";
}

// The saucer and the giant's kick are the two causes that leave the kill counter at 0, though the
// general killed event is still logged for them.
INSTANTIATE_TEST_SUITE_P(RedMan, RedManDeaths,
                         testing::Values(Death{DamageType::Normal, false, true, ""},
                                         Death{DamageType::Electric, false, true, ""},
                                         Death{DamageType::Stealth, false, true, "level_1_stone_kill"},
                                         Death{DamageType::Stealth, true, true, ""},
                                         Death{DamageType::WaterStealth, false, true, "level_1_water_kill"},
                                         Death{DamageType::UFO, false, false, ""},
                                         Death{DamageType::Kick, false, false, ""}));

}  // namespace
