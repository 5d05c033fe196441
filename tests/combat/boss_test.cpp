/*
 * Puts a boss assembled from bare parts through hits, staggers, death, rocket barrages and
 * boomerang throws, without loading a level. Blows enter through TakeDamage, whose return value is
 * the health left whether or not the blow counted. Accepted blows are announced on the static
 * OnTakeDamage event, which boomerangs also listen to in order to speed up. At most one blow
 * counts in a frame and a stagger lasts a second, so the tests must advance the world between
 * blows. The boomerang's flight, the rocket clamp and the bomb's impulse are also checked without
 * a boss.
 */
#include "combat/Boss.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "combat/Boomerang.h"
#include "combat/BossAttack.h"
#include "combat/ForceScale.h"
#include "combat/RocketSkill.h"
#include "level/GamePath.h"
#include "platform/event/Subscription.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/scene/Search.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::Boss;
using platform::Vec3;

class BossTest : public core_test::CoreTest {
protected:
    // A boss of the kind with a collider and nothing else; `dress` adds to it before it comes alive.
    Boss* MakeBoss(Boss::BossType kind = Boss::BossType::Gun,
                   const std::function<void(platform::Object&, Boss&)>& dress = {}) {
        platform::Object* o = platform::Object::create("Boss");
        // The boss sets itself up on activation, reading its kind, path and maximum health then.
        // Keeping the object inactive until all of them are assigned stops it from starting with
        // defaults.
        o->setActive(false);
        o->transform().setPosition({0, 0, 8});
        Boss* boss = o->addComponent<Boss>();
        boss->bossType = kind;
        // The boss switches this collider off while staggering and refuses hits while it is off,
        // so even the barest boss needs one.
        boss->collider = platform::Ref<platform::Collider>(o->addComponent<platform::CapsuleCollider>());
        if (dress) dress(*o, *boss);
        o->setActive(true);
        return boss;
    }
};

// A state the boss is forced into and whether a blow counts there; an accepted blow takes health
// from 5 to 4.
struct HitCase {
    Boss::State state;
    bool accepted;
};

class BossHits : public BossTest, public testing::WithParamInterface<HitCase> {};

TEST_P(BossHits, OnlyIdleAndAttackAcceptAHitAndOnlyOneAFrame) {
    Boss* boss = MakeBoss();
    // The first frame brings the boss to Idle; only then is the state under test forced on it.
    world.step();
    ASSERT_EQ(boss->CurrentState(), Boss::State::Idle);
    boss->ChangeState(GetParam().state);
    const int left = boss->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1));
    EXPECT_EQ(left, GetParam().accepted ? 4 : 5);
    // After an accepted blow the boss is already in Hit, which refuses blows too, so the repeat is
    // turned away by its state as well as by the frame rule.
    EXPECT_EQ(boss->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1)), left)
        << "a second hit in the same frame";
}

INSTANTIATE_TEST_SUITE_P(States, BossHits,
                         testing::Values(HitCase{Boss::State::Idle, true}, HitCase{Boss::State::Attack, true},
                                         HitCase{Boss::State::Hit, false}, HitCase{Boss::State::Move, false},
                                         HitCase{Boss::State::Win, false}));

TEST_F(BossTest, AnAcceptedHitStaggersTheBossThenItWalksAndTheNextFrameAcceptsAgain) {
    int heard = 0;
    platform::Subscription listen = Boss::OnTakeDamage.subscribe([&heard](Boss*) { ++heard; });
    Boss* boss = MakeBoss();
    world.step();
    EXPECT_EQ(boss->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1)), 4);
    EXPECT_EQ(boss->CurrentState(), Boss::State::Hit);
    EXPECT_FALSE(boss->collider->enabled()) << "a staggering boss cannot be hit";
    // Just past the 1 s stagger. The boss then goes to Move and, having no path, straight on to
    // Idle.
    world.run(1.1);
    EXPECT_EQ(boss->CurrentState(), Boss::State::Idle) << "nowhere to walk: it arrived at once";
    // The boss is Idle here, a state that accepts hits, so the collider alone explains the
    // refusal.
    boss->collider->setEnabled(false);
    EXPECT_EQ(boss->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1)), 4)
        << "a switched-off collider refuses";
    // A new frame, so that the one-hit-a-frame rule cannot affect the next blow.
    world.step();
    boss->collider->setEnabled(true);
    EXPECT_EQ(boss->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1)), 3);
    // Three blows were tried after the first stagger began or before it, and the refused one
    // raised no event.
    EXPECT_EQ(heard, 2);
}

TEST_F(BossTest, ABoomerangBossWithoutItsNinePathPointsIsNotSetUp) {
    // The boss adds one point of its own to the offsets: 0, 4 and 8 give 1, 5 and 9 points. Only
    // nine let the setup finish; otherwise health stays 0.
    for (const int offsets : {0, 4, 8}) {
        Boss* boss = MakeBoss(Boss::BossType::Boomerang, [offsets](platform::Object& o, Boss& b) {
            auto* path = platform::Object::create("Path", &o)->addComponent<Kivo::GamePath>();
            for (int i = 0; i < offsets; ++i)
                path->editor_points.push_back({0.2f * static_cast<float>(i), 0, 1});
            b.boomerangePath = platform::Ref<Kivo::GamePath>(path);
        });
        const bool complete = offsets == 8;
        EXPECT_EQ(boss->Health(), complete ? 5 : 0) << offsets << " offsets";
        EXPECT_EQ(boss->BoomerangePoints().size(), complete ? 9u : static_cast<std::size_t>(offsets + 1));
        EXPECT_EQ(log.count(platform::LogSeverity::Error, "BoomeRange path not set correct!"),
                  complete ? 0 : 1)
            << offsets << " offsets";
        // Cleared so that each pass counts only its own error.
        log.clear();
    }
}

TEST_F(BossTest, ABoomerangBossHitRightAfterItsThrowStaggersForTheWholeSecond) {
    Boss* boss = MakeBoss(Boss::BossType::Boomerang, [](platform::Object& o, Boss& b) {
        auto* path = platform::Object::create("Path", &o)->addComponent<Kivo::GamePath>();
        for (int i = 0; i < 8; ++i) path->editor_points.push_back({0.2f * static_cast<float>(i), 0, 1});
        b.boomerangePath = platform::Ref<Kivo::GamePath>(path);
    });
    world.step();
    boss->ChangeState(Boss::State::Attack);
    world.run(0.7);  // the throw after the first-attack wait, and its move due 0.5 s later
    // The throw came before 0.7 s, so its move falls due before 1.2 s, inside the run below. The
    // stagger lasts until about 1.7 s, so a pending move that still fired would show as a state
    // other than Hit.
    ASSERT_EQ(boss->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1)), 4);
    world.run(0.5);
    EXPECT_EQ(boss->CurrentState(), Boss::State::Hit) << "the move due after the throw waits for no stagger";
}

class BoomerangTest : public BossTest {
protected:
    BoomerangTest() {
        hand = platform::Object::create("Hand");
        hand->transform().setPosition({0, 0.5f, 0});
        platform::Object* o = platform::Object::create("Boomerang");
        boomerang = o->addComponent<Kivo::Boomerang>();
        // The hand is where the boomerang returns to, so it must exist before this call and
        // outlive the flight.
        boomerang->Init(&hand->transform());
        world.step();
    }
    // The states it passes through, with the game time it enters each.
    std::vector<std::pair<Kivo::Boomerang::State, double>> Fly(double seconds) {
        std::vector<std::pair<Kivo::Boomerang::State, double>> seen;
        Kivo::Boomerang::State last = boomerang->MState();
        // Fixed steps of 1/60 s. The time noted is that of the step's start, so an entry can read
        // one step early; the 0.04 s tolerances cover about two steps.
        for (double t = 0; t < seconds; t += 1.0 / 60) {
            world.step(1.0 / 60);
            // Compares once a step and updates the last state as it records it, so a state that
            // lasts several steps is listed once.
            if (boomerang->MState() != last) seen.emplace_back(last = boomerang->MState(), t);
        }
        return seen;
    }

    platform::Object* hand = nullptr;
    Kivo::Boomerang* boomerang = nullptr;
};

TEST_F(BoomerangTest, FliesOutHoversAndComesBackToTheHand) {
    boomerang->Shoot({0, 0, 1});
    EXPECT_EQ(boomerang->MState(), Kivo::Boomerang::State::GoHead);
    const auto seen = Fly(1.5);
    // GoHead is not among the three, because Shoot enters it before Fly takes its starting state.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].first, Kivo::Boomerang::State::Destination);
    EXPECT_NEAR(seen[0].second, 0.2, 0.04) << "2 units out at 10 a second";
    EXPECT_EQ(seen[1].first, Kivo::Boomerang::State::GoBack);
    EXPECT_NEAR(seen[1].second - seen[0].second, 0.3, 0.04) << "the hover";
    EXPECT_EQ(seen[2].first, Kivo::Boomerang::State::Idle);
    EXPECT_NEAR(seen[2].second - seen[1].second, 0.2, 0.04);
    EXPECT_LT(platform::Vec3::distance(boomerang->transform().position(), hand->transform().position()),
              0.06f);
}

TEST_F(BoomerangTest, EveryHitOnABossMakesItsNextFlightsFaster) {
    // The event is raised without a boss, so the boomerang has to count hits and not look at who
    // was hit. Three hits give 10 * 1.15^3, about 15.21.
    for (int i = 0; i < 3; ++i) Boss::OnTakeDamage.raise(nullptr);
    boomerang->Shoot({1, 0, 0});
    EXPECT_NEAR(boomerang->Speed(), 10 * std::pow(1.15f, 3.0f), 1e-3);
    Fly(0.2);
    EXPECT_EQ(boomerang->MState(), Kivo::Boomerang::State::Destination) << "2 units at 15.2 a second";
    // At that speed the way out takes 0.13 s and the hover ends near 0.43 s. Sampling at about
    // 0.53 s catches the return before it ends near 0.56 s.
    Fly(0.33);
    EXPECT_EQ(boomerang->MState(), Kivo::Boomerang::State::GoBack);
    EXPECT_NEAR(boomerang->Speed(), 15.2, 0.05) << "back as fast";
}

TEST_F(BossTest, ABarrageRainsItsCountOfRocketsOneEveryFifthOfASecondAroundTheBoss) {
    // Detached, so the search for ForceScale finds the copies and not the template.
    platform::Object* rocket = platform::Object::createDetached("Rocket");
    rocket->addComponent<Kivo::ForceScale>();  // only to find the copies
    auto* skill = platform::Object::create("Rockets")->addComponent<Kivo::RocketSkill>();
    skill->shootAmounts = {3, 5};
    skill->bulletTemplate = rocket->ref();
    Boss* boss = MakeBoss(Boss::BossType::Gun, [](platform::Object&, Boss& b) { b.callRocket = true; });
    world.step();
    const auto rockets = [] { return platform::findAll<Kivo::ForceScale>(); };

    boss->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1));
    EXPECT_EQ(rockets().size(), 1u) << "the first at once";
    std::vector<std::size_t> counts;
    for (int i = 0; i < 6; ++i) {
        world.run(0.1);
        counts.push_back(rockets().size());
    }
    // Samples fall every 0.1 s: the second rocket appears by 0.2 s and the third by 0.4 s, then
    // the count stays at the barrage's 3.
    EXPECT_EQ(counts, (std::vector<std::size_t>{1, 2, 2, 3, 3, 3}));
    EXPECT_EQ(skill->ShootIndex(), 1) << "the next barrage takes the next count";
    for (const Kivo::ForceScale* r : rockets()) {
        const Vec3 at = r->transform().position();
        EXPECT_FLOAT_EQ(at.y, 0.0f);
        // The boss stands at z = 8, hence the subtraction; the small extra allows for rounding.
        EXPECT_LE(std::hypot(at.x, at.z - 8), 2.0f + 1e-4f) << "within the barrage's radius";
    }
}

TEST_F(BossTest, TheKillingHitStartsNoBarrage) {
    platform::Object* rocket = platform::Object::createDetached("Rocket");
    rocket->addComponent<Kivo::ForceScale>();
    auto* skill = platform::Object::create("Rockets")->addComponent<Kivo::RocketSkill>();
    skill->shootAmounts = {3};
    skill->bulletTemplate = rocket->ref();
    Boss* boss = MakeBoss(Boss::BossType::Gun, [](platform::Object&, Boss& b) {
        b.callRocket = true;
        // Set before activation, so the boss starts with 1 health and the first blow kills it.
        b.MaxHealth = 1;
    });
    world.step();
    boss->TakeDamage(Kivo::DamageInfo(Kivo::DamageType::Normal, {0, 0, 1}, 1));
    EXPECT_EQ(boss->CurrentState(), Boss::State::Dead);
    // A barrage of three would be complete after 0.4 s, so a full second leaves no room for a late
    // rocket.
    world.run(1.0);
    EXPECT_TRUE(platform::findAll<Kivo::ForceScale>().empty());
}

TEST_F(BossTest, ARocketDrawnOffTheGroundIsPutBackInsideItsEdges) {
    platform::Object* ground = platform::Object::create("Ground");
    auto* box = ground->addComponent<platform::BoxCollider>();
    // Centred on the origin, the box reaches 2.5 to either side in x and 15 in z.
    box->setSize({5, 1, 30});
    world.step();
    const Vec3 inside = Kivo::RocketSkill::KeepOnGround({1, 0, 3}, box);
    EXPECT_EQ(inside, Vec3(1, 0, 3));
    const Vec3 beyond = Kivo::RocketSkill::KeepOnGround({3.4f, 0, -16}, box);
    // Points outside are pulled to 0.3 within the edge: 3.4 becomes 2.5 - 0.3 = 2.2, and -16
    // becomes -15 + 0.3 = -14.7.
    EXPECT_FLOAT_EQ(beyond.x, 2.2f);
    EXPECT_FLOAT_EQ(beyond.z, -14.7f);
}

}  // namespace

namespace {

TEST(BossBombThrow, LiftsTheBossesForwardByItsAngleWithTheSquareRootOfTheDistance) {
    const platform::Vec3 impulse = Kivo::BossAttack02::ThrowImpulse({0, 0, 1}, 4, 2.8f, 45);
    // The square root of 4 times 2.8 gives 5.6, which 45 degrees splits into about 3.96 up and
    // 3.96 forward.
    EXPECT_NEAR(impulse.magnitude(), 2 * 2.8f, 1e-4);
    EXPECT_NEAR(impulse.y, impulse.z, 1e-4) << "45 degrees up";
    EXPECT_GT(impulse.y, 0);
    EXPECT_NEAR(impulse.x, 0, 1e-5);
    // The root of a zero distance is zero, so neither direction nor angle matters.
    EXPECT_EQ(Kivo::BossAttack02::ThrowImpulse({1, 0, 0}, 0, 2.8f, 45), platform::Vec3::zero())
        << "a baby at the hand gets the bomb dropped";
}

}  // namespace
