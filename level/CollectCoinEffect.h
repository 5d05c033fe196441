#pragma once
// The gameplay scene's coin burst, one per scene load. Coins jump out of a point (a dead guard or boss, a
// hit bonus boss, a shaken gem cart), lie on the ground for a moment and then fly to the squad's leader;
// each coin that reaches it earns the level one coin, with a sound, a small vibration and a flash. Coins
// come from a pool that grows on demand and is never shrunk during the level.
//
// A coin: free (inactive, in the pool) -> jumping -> landed (waiting stayTime) -> flying (in moveCoins) ->
// credited and free again. Coins still in the air when the scene goes are never credited.
//
// The jumps (game time), the landing waits and the spiral's staggered throws (real time) are stepped here
// each frame over state kept beside the pool, so once the pool holds what flies at once a burst allocates
// nothing.

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class ParticleSystem;
class Transform;
}  // namespace platform

namespace Kivo {

class CollectCoinEffect : public platform::Behaviour {
public:
    static inline platform::Ref<CollectCoinEffect> Instance;

    // Sets Instance and fills the pool with cachedCoinCount hidden coins.
    void onCreate() override;
    // Flies the landed coins to the target and credits those that reach it.
    void onFrame() override;

    // A ring of coins around a dead guard (bonusGuy: a bonus guard's) or a lesser boss.
    void Collect(platform::Vec3 position, platform::Transform* target, bool bonusGuy, bool bonusBoss);
    // Coins scattered at radii of their own around a hit bonus boss.
    void CollectBoss(platform::Vec3 position, platform::Transform* target, bool bonus);
    // Three turns of a shrinking spiral, thrown one coin after another (a real boss, a gem cart).
    void CollectCoin(platform::Vec3 position, platform::Transform* target, bool bonusBoss, bool gemCart);
    void CollectNew(platform::Vec3 position, platform::Transform* target, bool bonusBoss, bool gemCart);

    // The coins in the pool, free or not; for the tests and the benchmark.
    const std::vector<platform::Ref<platform::Object>>& CoinPool() const { return coinPoolList; }
    const std::vector<platform::Ref<platform::Transform>>& MoveCoins() const { return moveCoins; }

    // Editor-set.
    platform::Ref<platform::Object> coinTemplate;
    int cachedCoinCount = 50;
    float moveSpeed = 5.0f;
    float radiusMin = 2.0f;
    float radiusMax = 3.0f;
    float heightMin = 0.3f;
    float heightMax = 0.5f;
    float jumpTime = 2.0f;
    float stayTime = 0.15f;
    int coinNumberMin = 5;  // counts: the maximum is excluded
    int coinNumberMax = 8;
    int coinNumberMinBoss = 5;
    int coinNumberMaxBoss = 8;
    int coinNumberMinBossBonus = 15;
    int coinNumberMaxBossBonus = 20;
    float radiusMinBossBonus = 1.0f;
    float radiusMaxBossBonus = 2.0f;
    float timeBonusBoss = 0.5f;
    int coinNumberMinBonusGuy = 5;
    int coinNumberMaxBonusGuy = 8;
    float radiusMinBonusGuy = 1.0f;
    float radiusMaxBonusGuy = 2.0f;
    float timeBonusGuy = 0.2f;  // kept for the content; no burst uses it
    int coinNumberMinGemCart = 5;
    int coinNumberMaxGemCart = 8;
    float radiusMinGemCart = 1.0f;
    float radiusMaxGemCart = 2.0f;
    float timeGemCart = 0.3f;
    platform::Ref<platform::ParticleSystem> coinFx;

private:
    // Where a pooled coin is between being taken and flying to the target.
    struct CoinStep {
        enum class Phase { Free, Jumping, Landed, Flying };
        Phase phase = Phase::Free;
        platform::Vec3 from{};
        platform::Vec3 to{};
        float elapsed = 0.0f;  // game time into the jump, then real time into the landing wait
    };
    // A spiral coin still waiting for its turn (real time).
    struct PendingThrow {
        float delay;
        platform::Vec3 from;
        platform::Vec3 landing;
    };

    // The first free coin in pool order, else a new one added to the pool; active, its tweens killed.
    std::size_t TakeCoin();
    // A coin from the pool jumps from the burst point to its landing point, then lands.
    void Jump(platform::Vec3 from, platform::Vec3 landing);
    void ThrowPending(float realDelta);
    // Moves the jumping coins; each that comes down waits stayTime (real time) and then flies.
    void StepJumps(float gameDelta, float realDelta);
    void FlyToTarget();
    // The coin reached the target: feedback, one coin earned, back to the pool.
    void Credit(platform::Transform& coin);
    void PlayCollectSound();
    // The burst's node from now on, or the leader's when none is given.
    void Aim(platform::Transform* target);
    void Grow(std::size_t coins);

    std::vector<platform::Ref<platform::Object>> coinPoolList;
    std::vector<CoinStep> coinSteps;  // one per pooled coin
    std::vector<PendingThrow> pendingThrows;
    std::vector<platform::Ref<platform::Transform>> moveCoins;
    platform::Ref<platform::Transform> _target;
    int soundCount = 0;
    float collectTime = 0.0f;
};

}  // namespace Kivo
