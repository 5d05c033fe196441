/*
 * Throws bursts of pooled coins that hop out, rest, then fly to a target and pay one coin each.
 * Collect and CollectBoss throw at once, while CollectCoin queues its throws; both ways end in
 * Jump. Each frame onFrame releases due throws, advances hops and rests, and moves the flying
 * coins, and Credit pays on arrival. coinPoolList and coinSteps share their indices, so they must
 * grow together. One _target serves all coins, so a new burst also redirects those already flying.
 */
#include "level/CollectCoinEffect.h"

#include <algorithm>

#include "core/SoundManager.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/time/Time.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// Enough tweens for a few bursts jumping at once.
constexpr int kTweenCapacity = 200;
constexpr int kSequenceCapacity = 125;
constexpr float kJumpPower = 0.2f;
// A spiral winds three times round the burst point, landing on one height.
constexpr int kSpiralDegrees = 1080;
// A world height, not a lift above the burst point, since around takes its height as the final y.
constexpr float kSpiralHeight = 0.4f;
// Each coin lands this much closer in than the one before: the eleventh is 0.15 nearer than the
// first.
constexpr float kSpiralShrink = 0.015f;
// Seconds over which an ordinary spiral's throws are spread.
constexpr float kSpiralSpread = 0.5f;
constexpr float kArrivalDistance = 0.05f;
// After the latest landing the collect sound plays while its count is at most this (four times), spaced out,
// so a burst arriving together does not blare.
constexpr int kSoundCap = 3;
constexpr float kSoundSpacing = 0.1f;
constexpr const char* kCollectSound = "gem02";
constexpr float kCollectVolume = 0.8f;
constexpr int kFlashParticles = 5;

// One hop of height kJumpPower over the eased share of the way, as the tweening library's jump draws it
// (OutQuad over the whole: quick off the ground, soft on landing).
platform::Vec3 JumpPoint(platform::Vec3 from, platform::Vec3 to, float t) {
    const float eased = platform::easeValue(platform::Ease::OutQuad, t);
    platform::Vec3 p = from + (to - from) * eased;
    // The parabola peaks at kJumpPower when eased is 0.5. Halfway through the time eased is 0.75,
    // and the lift is 0.2 * 4 * 0.75 * 0.25 = 0.15.
    if (eased > 0.0f && eased < 1.0f) p.y += kJumpPower * 4.0f * eased * (1.0f - eased);
    return p;
}

// A point on a circle about the vertical axis, with 0 degrees at the world's forward; only x and z
// come from the centre.
platform::Vec3 around(platform::Vec3 centre, float degrees, float radius, float height) {
    const platform::Vec3 direction = platform::Quat::euler(0.0f, degrees, 0.0f) * platform::Vec3::forward();
    return {centre.x + radius * direction.x, height, centre.z + radius * direction.z};
}

}  // namespace

void CollectCoinEffect::onCreate() {
    // Set before the template check, so callers still find the effect when there is no template;
    // Jump then does nothing.
    Instance = platform::Ref<CollectCoinEffect>(this);
    platform::tween::setCapacity(kTweenCapacity, kSequenceCapacity);
    if (!coinTemplate) {
        platform::log::error("CollectCoinEffect: no coin template; bursts show no coins");
        return;
    }
    // A negative count would become a huge size once cast, hence the floor of 0.
    Grow(static_cast<std::size_t>(std::max(cachedCoinCount, 0)));
    for (int i = 0; i < cachedCoinCount; ++i) {
        platform::Object* coin = platform::instantiate(coinTemplate, &object());
        // Inactive means available: TakeCoin goes by this flag, not by the coin's phase.
        coin->setActive(false);
        coinPoolList.emplace_back(coin);
        coinSteps.emplace_back();
    }
}

// Reserves room in all four lists without adding entries, so a burst within that room causes no
// reallocation.
void CollectCoinEffect::Grow(std::size_t coins) {
    coinPoolList.reserve(coins);
    coinSteps.reserve(coins);
    pendingThrows.reserve(coins);
    moveCoins.reserve(coins);
}

// Throws the whole burst at one moment onto a circle with a single random radius; only the height
// differs from coin to coin. Eight coins land 45 degrees apart.
void CollectCoinEffect::Collect(platform::Vec3 position, platform::Transform* target, bool bonusGuy,
                                bool bonusBoss) {
    Aim(target);
    int countMin = coinNumberMin, countMax = coinNumberMax;
    float rMin = radiusMin, rMax = radiusMax;
    if (bonusGuy) {
        countMin = coinNumberMinBonusGuy, countMax = coinNumberMaxBonusGuy;
        rMin = radiusMinBonusGuy, rMax = radiusMaxBonusGuy;
    }
    if (bonusBoss) {  // wins over bonusGuy
        countMin = coinNumberMinBossBonus, countMax = coinNumberMaxBossBonus;
        rMin = radiusMinBossBonus, rMax = radiusMaxBossBonus;
    }
    const int n = platform::Random::range(countMin, countMax);
    const float radius = platform::Random::range(rMin, rMax);
    // With n at 0 or below the body never runs, so the division by n needs no guard.
    for (int i = 0; i < n; ++i) {
        const float height = platform::Random::range(heightMin, heightMax);
        Jump(position,
             around(position, 360.0f / static_cast<float>(n) * static_cast<float>(i), radius, height));
    }
}

void CollectCoinEffect::CollectBoss(platform::Vec3 position, platform::Transform* target, bool bonus) {
    Aim(target);
    const int n = bonus ? platform::Random::range(coinNumberMinBossBonus, coinNumberMaxBossBonus)
                        : platform::Random::range(coinNumberMinBoss, coinNumberMaxBoss);
    for (int i = 0; i < n; ++i) {
        // Drawn per coin, unlike in Collect, so the coins scatter over a ring. A bonus changes the
        // count but not the radius.
        const float radius = platform::Random::range(radiusMin, radiusMax);
        const float height = platform::Random::range(heightMin, heightMax);
        Jump(position,
             around(position, 360.0f / static_cast<float>(n) * static_cast<float>(i), radius, height));
    }
}

void CollectCoinEffect::CollectCoin(platform::Vec3 position, platform::Transform* target, bool bonusBoss,
                                    bool gemCart) {
    Aim(target);
    int countMin = coinNumberMin, countMax = coinNumberMax;
    if (bonusBoss) countMin = coinNumberMinBoss, countMax = coinNumberMaxBoss;
    // Comes last, so gemCart wins when both flags are set.
    if (gemCart) countMin = coinNumberMinGemCart, countMax = coinNumberMaxGemCart;
    const int n = platform::Random::range(countMin, countMax);
    const float radius = gemCart ? platform::Random::range(radiusMinGemCart, radiusMaxGemCart)
                                 : platform::Random::range(radiusMin, radiusMax);
    const float spread = gemCart ? timeGemCart : (bonusBoss ? timeBonusBoss : kSpiralSpread);
    // The integer division below would fail on 0.
    if (n <= 0) return;
    // Twelve coins step 90 degrees, so coins 0, 4 and 8 share a bearing and only the shrinking
    // radius parts them, by 0.06 each. The division drops any remainder: seven coins step 154
    // degrees.
    const int step = kSpiralDegrees / n;
    for (int i = 0; i < n; ++i) {
        const platform::Vec3 landing = around(position, static_cast<float>(i * step),
                                              radius - kSpiralShrink * static_cast<float>(i), kSpiralHeight);
        // With a spread of 0.5 and ten coins, throws come 0.05 s apart, the first with no delay
        // and the last at 0.45 s.
        const float delay = spread / static_cast<float>(n) * static_cast<float>(i);
        pendingThrows.push_back({delay, position, landing});
    }
}

void CollectCoinEffect::CollectNew(platform::Vec3 position, platform::Transform* target, bool bonusBoss,
                                   bool gemCart) {
    CollectCoin(position, target, bonusBoss, gemCart);
}

// Throws go first, so a coin released now starts its hop in this frame, and a coin done resting
// starts flying in it too. The queue and the rest on the ground run on real time, hops and flight
// on game time, so slowed game time holds back only the movement.
void CollectCoinEffect::onFrame() {
    const float realDelta = platform::Time::unscaledFrameTime();
    ThrowPending(realDelta);
    StepJumps(platform::Time::frameTime(), realDelta);
    FlyToTarget();
}

void CollectCoinEffect::ThrowPending(float realDelta) {
    for (std::size_t i = 0; i < pendingThrows.size();) {
        PendingThrow& pending = pendingThrows[i];
        pending.delay -= realDelta;
        if (pending.delay > 0.0f) {
            ++i;
            continue;
        }
        // Copied out because erase would leave the reference pointing at the next entry. The index
        // stays put, since that entry slides into this place.
        const PendingThrow due = pending;
        pendingThrows.erase(pendingThrows.begin() + static_cast<std::ptrdiff_t>(i));
        Jump(due.from, due.landing);
    }
}

void CollectCoinEffect::StepJumps(float gameDelta, float realDelta) {
    for (std::size_t i = 0; i < coinSteps.size(); ++i) {
        CoinStep& coin = coinSteps[i];
        platform::Object* node = coinPoolList[i].get();
        // Flying coins belong to FlyToTarget. A credited coin also keeps the Flying phase until
        // Jump overwrites it.
        if (coin.phase == CoinStep::Phase::Free || coin.phase == CoinStep::Phase::Flying) continue;
        // The coin's object is gone; its slot stays, so that the indices of both lists still
        // match, but TakeCoin passes it over.
        if (!node) {
            coin.phase = CoinStep::Phase::Free;
            continue;
        }
        if (coin.phase == CoinStep::Phase::Jumping) {
            coin.elapsed += gameDelta;
            // A jumpTime of 0 lands the coin at once instead of dividing by zero.
            const float t = jumpTime > 0.0f ? std::min(coin.elapsed / jumpTime, 1.0f) : 1.0f;
            node->transform().setPosition(JumpPoint(coin.from, coin.to, t));
            if (t < 1.0f) continue;
            coin.phase = CoinStep::Phase::Landed;
            // The same counter now times the rest on the ground, starting with the next frame.
            coin.elapsed = 0.0f;
            continue;
        }
        coin.elapsed += realDelta;
        if (coin.elapsed < stayTime) continue;
        coin.phase = CoinStep::Phase::Flying;
        moveCoins.emplace_back(&node->transform());
        // Every take-off renews the sound's allowance, so the cap counts from the latest coin to
        // leave the ground.
        soundCount = 0;
    }
}

void CollectCoinEffect::FlyToTarget() {
    // No target was given or it has gone, so the squad's leader takes over and is kept for later
    // frames. Without a leader the coins hang where they are and try again next frame.
    if (!_target) {
        const BabyGroup* squad = BabyGroup::Instance.get();
        if (Baby* leader = squad ? squad->LeaderBaby() : nullptr)
            _target = platform::Ref<platform::Transform>(&leader->transform());
    }
    const platform::Transform* target = _target.get();
    if (!target) return;
    const float maxStep = moveSpeed * platform::Time::frameTime();
    for (std::size_t i = 0; i < moveCoins.size();) {
        platform::Transform* coin = moveCoins[i].get();
        if (!coin) {
            moveCoins.erase(moveCoins.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const platform::Vec3 goal = target->position();
        coin->setPosition(platform::Vec3::moveTowards(coin->position(), goal, maxStep));
        // moveTowards does not overshoot, so even a step longer than the gap ends on the goal and
        // counts as arrived.
        if (platform::Vec3::distance(coin->position(), goal) > kArrivalDistance) {
            ++i;
            continue;
        }
        // Removed before Credit returns the coin to the pool; left in the list, a reused coin
        // would be dragged to the target during its next hop.
        moveCoins.erase(moveCoins.begin() + static_cast<std::ptrdiff_t>(i));
        Credit(*coin);
    }
}

// Gives the index of a coin that is now active, taking the first inactive one or adding a new one.
// It needs coinTemplate, which Jump checks beforehand.
std::size_t CollectCoinEffect::TakeCoin() {
    for (std::size_t i = 0; i < coinPoolList.size(); ++i) {
        const platform::Ref<platform::Object>& pooled = coinPoolList[i];
        if (!pooled || pooled->activeSelf()) continue;
        pooled->setActive(true);
        platform::tween::killAll(platform::Ref<platform::Transform>(&pooled->transform()));
        return i;
    }
    // Room doubles but only one coin is made: a full pool of 8 reserves 16 and holds 9, so the
    // next seven additions need no reallocation.
    Grow(coinPoolList.size() * 2);
    platform::Object* coin = platform::instantiate(coinTemplate, &object());
    coin->setActive(true);
    coinPoolList.emplace_back(coin);
    // Keeps the new coin's step at the same index as its object.
    coinSteps.emplace_back();
    return coinPoolList.size() - 1;
}

void CollectCoinEffect::Jump(platform::Vec3 from, platform::Vec3 landing) {
    if (!coinTemplate) return;
    const std::size_t taken = TakeCoin();
    coinPoolList[taken]->transform().setPosition(from);
    // Overwrites the whole step, so nothing is left of the slot's last use.
    coinSteps[taken] = {CoinStep::Phase::Jumping, from, landing, 0.0f};
}

void CollectCoinEffect::Credit(platform::Transform& coin) {
    if (Utils* utils = Utils::Instance()) utils->VibrateFlash();
    PlayCollectSound();
    if (coinFx) {
        // Relies on _target being set, which FlyToTarget makes sure of before it moves a coin.
        coinFx->transform().setPosition(_target->position());
        coinFx->emit(kFlashParticles);
    }
    // Each coin is worth 1, so a burst pays as many as it throws.
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->EarnCoin(1);
    coin.object().setActive(false);
    if (FxController* fx = FxController::Instance.get()) fx->FeedbackCollectCoin();
}

void CollectCoinEffect::PlayCollectSound() {
    const float now = platform::Time::realTime();
    // Counts 0 to 3 may play, which makes four. A coin arriving within 0.1 s of the last sound is
    // silent and uses up none of them.
    if (soundCount > kSoundCap || now - collectTime <= kSoundSpacing) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(kCollectSound, kCollectVolume);
    ++soundCount;
    collectTime = now;
}

// An empty target is allowed; FlyToTarget then turns to the leader.
void CollectCoinEffect::Aim(platform::Transform* target) {
    _target = platform::Ref<platform::Transform>(target);
}

}  // namespace Kivo

// The pool, the queue and the target are not listed, as they are filled while the level runs.
MEADOWRAID_TYPE(Kivo::CollectCoinEffect, "CollectCoinEffect") {
    type.field("coinTemplate", &Kivo::CollectCoinEffect::coinTemplate);
    type.field("cachedCoinCount", &Kivo::CollectCoinEffect::cachedCoinCount);
    type.field("moveSpeed", &Kivo::CollectCoinEffect::moveSpeed);
    type.field("radiusMin", &Kivo::CollectCoinEffect::radiusMin);
    type.field("radiusMax", &Kivo::CollectCoinEffect::radiusMax);
    type.field("heightMin", &Kivo::CollectCoinEffect::heightMin);
    type.field("heightMax", &Kivo::CollectCoinEffect::heightMax);
    type.field("jumpTime", &Kivo::CollectCoinEffect::jumpTime);
    type.field("stayTime", &Kivo::CollectCoinEffect::stayTime);
    type.field("coinNumberMin", &Kivo::CollectCoinEffect::coinNumberMin);
    type.field("coinNumberMax", &Kivo::CollectCoinEffect::coinNumberMax);
    type.field("coinNumberMinBoss", &Kivo::CollectCoinEffect::coinNumberMinBoss);
    type.field("coinNumberMaxBoss", &Kivo::CollectCoinEffect::coinNumberMaxBoss);
    type.field("coinNumberMinBossBonus", &Kivo::CollectCoinEffect::coinNumberMinBossBonus);
    type.field("coinNumberMaxBossBonus", &Kivo::CollectCoinEffect::coinNumberMaxBossBonus);
    type.field("radiusMinBossBonus", &Kivo::CollectCoinEffect::radiusMinBossBonus);
    type.field("radiusMaxBossBonus", &Kivo::CollectCoinEffect::radiusMaxBossBonus);
    type.field("timeBonusBoss", &Kivo::CollectCoinEffect::timeBonusBoss);
    type.field("coinNumberMinBonusGuy", &Kivo::CollectCoinEffect::coinNumberMinBonusGuy);
    type.field("coinNumberMaxBonusGuy", &Kivo::CollectCoinEffect::coinNumberMaxBonusGuy);
    type.field("radiusMinBonusGuy", &Kivo::CollectCoinEffect::radiusMinBonusGuy);
    type.field("radiusMaxBonusGuy", &Kivo::CollectCoinEffect::radiusMaxBonusGuy);
    type.field("timeBonusGuy", &Kivo::CollectCoinEffect::timeBonusGuy);
    type.field("coinNumberMinGemCart", &Kivo::CollectCoinEffect::coinNumberMinGemCart);
    type.field("coinNumberMaxGemCart", &Kivo::CollectCoinEffect::coinNumberMaxGemCart);
    type.field("radiusMinGemCart", &Kivo::CollectCoinEffect::radiusMinGemCart);
    type.field("radiusMaxGemCart", &Kivo::CollectCoinEffect::radiusMaxGemCart);
    type.field("timeGemCart", &Kivo::CollectCoinEffect::timeGemCart);
    type.field("coinFx", &Kivo::CollectCoinEffect::coinFx);
    type.staticInstance(&Kivo::CollectCoinEffect::Instance);
}
