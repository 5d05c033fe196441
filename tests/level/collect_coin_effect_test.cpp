/*
 * Follows coin bursts from throw to credit: pooled coins jump out, land, wait, then fly to a
 * target node, where the earned count rises by one a coin and the flash emits five particles. The
 * tests move time by stepping the world and read the coins from the effect's pool. Random throws
 * are checked by seeding, firing, seeding again and drawing the same values, so the order of the
 * effect's draws matters to the result. Where the choice of range is tested, the ranges are one
 * value wide instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/CollectCoinEffect.h"
#include "platform/audio/AudioWorld.h"
#include "platform/backend/null/NullAudioBackend.h"
#include "platform/engine/TestClock.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "tests/level/LevelTest.h"

namespace {

using Kivo::CollectCoinEffect;
using platform::Object;
using platform::Transform;
using platform::Vec3;

constexpr Vec3 Burst{1.0f, 0.0f, 4.0f};
constexpr unsigned Seed = 4242;

// The first level's driver and squad, with a coin burst whose coins are plain objects and whose flash is
// a particle system beside it.
class CollectCoinEffectTest : public level_test::LevelTest {
protected:
    CollectCoinEffectTest() {
        StartLevel(1);
        Object* holder = Object::create("Templates");
        holder->setActive(false);
        // Kept under an inactive holder, so the template itself stays out of the scene, and set
        // before NewBurst, which passes it on.
        coinTemplate = platform::Ref<Object>(Object::create("Coin", holder));
        effect = NewBurst();
        leader = &Object::create("Leader")->transform();
        leader->setPosition({0.0f, 0.0f, 10.0f});
    }

    // A burst whose settings the set-up may change before it wakes.
    CollectCoinEffect* NewBurst(const std::function<void(CollectCoinEffect&)>& setUp = {}) {
        Object* burst = Object::create("CoinBurst");
        // Asleep until its fields are set, since the pool is filled from coinTemplate. The set-up
        // runs last and can override what stands here.
        burst->setActive(false);
        auto* made = burst->addComponent<CollectCoinEffect>();
        made->coinTemplate = coinTemplate;
        // The member follows the newest burst. With playOnAwake off, the particles counted are
        // those emitted for credited coins.
        flash = Object::create("CoinFx", burst)->addComponent<platform::ParticleSystem>();
        flash->playOnAwake = false;
        made->coinFx = platform::Ref<platform::ParticleSystem>(flash);
        if (setUp) setUp(*made);
        burst->setActive(true);
        return made;
    }
    // Relies on a fresh pool handing out coins from the front, so that entry i is the burst's coin
    // i.
    Vec3 Coin(int i) const { return effect->CoinPool()[static_cast<std::size_t>(i)]->transform().position(); }
    int ActiveCoins() const {
        int active = 0;
        for (const auto& coin : effect->CoinPool()) active += coin->activeSelf() ? 1 : 0;
        return active;
    }
    int Earned() const { return gameplay->CoinEarnedAmount; }
    // A place on the ring round Burst: forward turned by the yaw and scaled by the radius. The
    // height is used as it is, not added to Burst.y.
    static Vec3 Around(float degrees, float radius, float height) {
        const Vec3 d = platform::Quat::euler(0.0f, degrees, 0.0f) * Vec3::forward();
        return {Burst.x + radius * d.x, height, Burst.z + radius * d.z};
    }
    static float Flat(Vec3 a, Vec3 b) { return std::hypot(a.x - b.x, a.z - b.z); }

    platform::Ref<Object> coinTemplate;
    CollectCoinEffect* effect = nullptr;
    platform::ParticleSystem* flash = nullptr;
    Transform* leader = nullptr;
};

TEST_F(CollectCoinEffectTest, FiftyCoinsWaitHiddenInThePool) {
    ASSERT_EQ(effect->CoinPool().size(), 50u);
    EXPECT_EQ(ActiveCoins(), 0);
    EXPECT_EQ(CollectCoinEffect::Instance.get(), effect);
}

TEST_F(CollectCoinEffectTest, AGuardsRingLandsEvenlyOnOneRadiusForAFixedSeed) {
    effect->moveSpeed = 0.0f;  // landed coins stay where they fell
    platform::Random::seed(Seed);
    effect->Collect(Burst, leader, false, false);
    // The same seed again, so the draws below repeat the burst's own: the count, the radius, then
    // one height a coin.
    platform::Random::seed(Seed);
    const int n = platform::Random::range(5, 8);
    const float radius = platform::Random::range(2.0f, 3.0f);
    ASSERT_EQ(ActiveCoins(), n);
    world.run(2.05);  // the jumps are over; the landing wait is not
    for (int i = 0; i < n; ++i) {
        // Drawn after the run, so a random draw made by anything during those two seconds would
        // shift the heights and fail the test.
        const float height = platform::Random::range(0.3f, 0.5f);
        EXPECT_LT(Vec3::distance(Coin(i), Around(360.0f / n * i, radius, height)), 1e-3f) << i;
        EXPECT_GE(Coin(i).y, 0.3f);
        EXPECT_LE(Coin(i).y, 0.5f);
    }
    EXPECT_GE(radius, 2.0f);
    EXPECT_LE(radius, 3.0f);
}

TEST_F(CollectCoinEffectTest, EachBurstDrawsItsCountAndRadiusFromTheRangesItsFlagsPick) {
    // Ranges one value wide, each its own, so the coins tell which one a burst used.
    const auto distinct = [](CollectCoinEffect& e) {
        e.moveSpeed = 0.0f;
        e.coinNumberMin = 5, e.coinNumberMax = 5, e.radiusMin = 2.0f, e.radiusMax = 2.0f;
        e.coinNumberMinBonusGuy = 6, e.coinNumberMaxBonusGuy = 6, e.radiusMinBonusGuy = 1.5f,
        e.radiusMaxBonusGuy = 1.5f;
        e.coinNumberMinBossBonus = 16, e.coinNumberMaxBossBonus = 16, e.radiusMinBossBonus = 1.0f,
        e.radiusMaxBossBonus = 1.0f;
        // The boss range has a count but no radius of its own, so the boss rows below expect the
        // plain radius of 2.
        e.coinNumberMinBoss = 7, e.coinNumberMaxBoss = 7;
        e.coinNumberMinGemCart = 8, e.coinNumberMaxGemCart = 8, e.radiusMinGemCart = 1.2f,
        e.radiusMaxGemCart = 1.2f;
    };
    struct Case {
        const char* burst;
        std::function<void(CollectCoinEffect&, Transform*)> fire;
        int coins;
        float radius;  // of the first coin
    };
    // With both flags set the boss's range wins over the bonus guard's. The bonus boss scatter
    // takes its 16 coins from that range too but starts on the plain radius, where the ring uses
    // 1.
    const Case cases[] = {
        {"guard", [](CollectCoinEffect& e, Transform* t) { e.Collect(Burst, t, false, false); }, 5, 2.0f},
        {"bonus guard", [](CollectCoinEffect& e, Transform* t) { e.Collect(Burst, t, true, false); }, 6,
         1.5f},
        {"bonus boss ring", [](CollectCoinEffect& e, Transform* t) { e.Collect(Burst, t, false, true); }, 16,
         1.0f},
        {"both flags", [](CollectCoinEffect& e, Transform* t) { e.Collect(Burst, t, true, true); }, 16, 1.0f},
        {"boss scatter", [](CollectCoinEffect& e, Transform* t) { e.CollectBoss(Burst, t, false); }, 7, 2.0f},
        {"bonus boss scatter", [](CollectCoinEffect& e, Transform* t) { e.CollectBoss(Burst, t, true); }, 16,
         2.0f},
        {"spiral", [](CollectCoinEffect& e, Transform* t) { e.CollectCoin(Burst, t, false, false); }, 5,
         2.0f},
        {"boss spiral", [](CollectCoinEffect& e, Transform* t) { e.CollectCoin(Burst, t, true, false); }, 7,
         2.0f},
        {"gem cart", [](CollectCoinEffect& e, Transform* t) { e.CollectNew(Burst, t, false, true); }, 8,
         1.2f},
    };
    for (const Case& c : cases) {
        // A new burst for each case starts with an unused pool, so Coin(0) is this burst's first
        // coin; earlier coins stay in their own pools.
        effect = NewBurst(distinct);
        c.fire(*effect, leader);
        // Covers the spiral too: its last coin leaves just under 0.5 s in and then has to finish a
        // jump of about 2 s.
        world.run(2.6);
        EXPECT_EQ(ActiveCoins(), c.coins) << c.burst;
        EXPECT_NEAR(Flat(Coin(0), Burst), c.radius, 1e-3f) << c.burst;
    }
}

TEST_F(CollectCoinEffectTest, ABossSpiralThrowsItsCoinsOneAfterAnotherThreeTurnsRoundOnAShrinkingRadius) {
    effect->moveSpeed = 0.0f;
    platform::Random::seed(Seed);
    effect->CollectCoin(Burst, leader, true, false);
    platform::Random::seed(Seed);
    const int n = platform::Random::range(5, 8);
    const float radius = platform::Random::range(2.0f, 3.0f);

    // Coin i leaves after 0.5 / n * i seconds of real time.
    std::vector<double> started(static_cast<std::size_t>(n), -1.0);
    // Notes the first frame in which each coin is seen active; coins are switched on in pool
    // order, so the active count serves as the bound. With 5 coins the starts are 0, 0.1, 0.2, 0.3
    // and 0.4 s.
    for (double t = 0.0; t < 0.6; t += platform::TestClock::kDefaultDelta) {
        for (int i = 0; i < ActiveCoins(); ++i)
            if (started[static_cast<std::size_t>(i)] < 0) started[static_cast<std::size_t>(i)] = t;
        world.step();
    }
    ASSERT_EQ(ActiveCoins(), n);
    for (int i = 0; i < n; ++i)
        EXPECT_NEAR(started[static_cast<std::size_t>(i)], 0.5 / n * i, 2 * platform::TestClock::kDefaultDelta)
            << i;

    world.run(2.0);
    // 1080 / n is an integer division: 7 coins stand 154 degrees apart, not 154.29, and the last,
    // coin 6, is at 924 degrees with 0.09 off its radius. The height is a fixed 0.4, with no draw.
    for (int i = 0; i < n; ++i)
        EXPECT_LT(
            Vec3::distance(Coin(i), Around(static_cast<float>(i * (1080 / n)), radius - 0.015f * i, 0.4f)),
            1e-3f)
            << i;
}

TEST_F(CollectCoinEffectTest, EachCoinIsCreditedOnceWhenItReachesTheMovingTargetAndNotBefore) {
    const int before = Earned();
    effect->Collect(Burst, leader, false, false);
    const int n = ActiveCoins();
    // The wait after landing ends between 2.1 and 2.2 s: no coin flies at the first reading, and
    // all do at the second.
    world.run(2.1);
    EXPECT_TRUE(effect->MoveCoins().empty()) << "landed coins wait before they fly";
    world.run(0.1);
    EXPECT_EQ(Earned(), before);
    EXPECT_EQ(effect->MoveCoins().size(), static_cast<std::size_t>(n));

    leader->setPosition({-2.0f, 0.0f, 8.0f});  // the leader walks on; the coins follow it
    world.run(0.5);
    EXPECT_EQ(Earned(), before);
    world.run(3.0);
    EXPECT_EQ(Earned(), before + n);
    EXPECT_EQ(flash->totalEmitted(), 5 * n);
    EXPECT_EQ(Vec3::distance(flash->transform().position(), leader->position()), 0.0f);
    EXPECT_EQ(ActiveCoins(), 0) << "credited coins are free again";
    EXPECT_TRUE(effect->MoveCoins().empty());
}

TEST_F(CollectCoinEffectTest, CoinsStillInTheAirWhenTheBurstGoesAreNeverCredited) {
    const int before = Earned();
    // A ring starts its coins at once and a spiral over half a second, so both kinds of throw are
    // in the air when the burst is destroyed.
    effect->Collect(Burst, leader, false, false);
    effect->CollectCoin(Burst, leader, false, false);
    world.run(1.0);
    platform::destroy(&effect->object());
    world.run(5.0);
    EXPECT_EQ(Earned(), before);
    EXPECT_EQ(CollectCoinEffect::Instance.get(), nullptr);
}

TEST_F(CollectCoinEffectTest, WhenTheBurstsNodeIsGoneTheCoinsTurnToTheLeader) {
    Kivo::Baby* squadLeader = squad->LeaderBaby();
    ASSERT_NE(squadLeader, nullptr);
    const int before = Earned();
    effect->Collect(Burst, leader, false, false);
    const int n = ActiveCoins();
    world.run(2.5);
    // Destroyed in mid-flight. The pointer must not be used from here on, so the end is measured
    // against the squad's own leader.
    platform::destroy(&leader->object());
    world.run(6.0);
    EXPECT_EQ(Earned(), before + n);
    EXPECT_LT(Vec3::distance(flash->transform().position(), squadLeader->transform().position()), 1e-4f);
}

TEST_F(CollectCoinEffectTest, AfterALandingTheSoundPlaysAtMostFourTimesSpacedOutWhileEveryCoinFlashes) {
    auto& audio = *platform::AudioWorld::current()->nullBackend();
    effect->moveSpeed = 1.0f;  // the scattered coins arrive one after another over a second
    // The target is the centre of the burst, so the length of a flight follows how far out its
    // coin fell.
    leader->setPosition(Burst);
    const int before = Earned();
    effect->CollectBoss(Burst, leader, true);
    const int n = ActiveCoins();
    ASSERT_GE(n, 15);
    world.run(6.0);
    EXPECT_EQ(Earned(), before + n);
    EXPECT_EQ(flash->totalEmitted(), 5 * n);
    EXPECT_EQ(audio.startCount("gem02"), 4);

    // A new landing lets the sound play again.
    effect->Collect(Burst, leader, false, false);
    world.run(6.0);
    EXPECT_GT(audio.startCount("gem02"), 4);
}

TEST_F(CollectCoinEffectTest, MoreCoinsInTheAirThanThePoolHoldsGrowThePool) {
    // The scatter throws at least 15 coins, so four of them need 60 or more from a pool of 50. No
    // time passes in between, so none is freed for the next burst.
    for (int burst = 0; burst < 4; ++burst) effect->CollectBoss(Burst, leader, true);
    const int inAir = ActiveCoins();
    ASSERT_GT(inAir, 50);
    // Equal sizes mean the pool grew by just the missing coins: 64 in the air would add 14.
    EXPECT_EQ(effect->CoinPool().size(), static_cast<std::size_t>(inAir));
    const int before = Earned();
    world.run(12.0);
    EXPECT_EQ(Earned(), before + inAir);
    EXPECT_EQ(ActiveCoins(), 0);
}

}  // namespace
