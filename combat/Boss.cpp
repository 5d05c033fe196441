/*
 * Drives the boss as a state machine: ChangeState stores the new state and runs its one-time setup
 * through Enter, and onFrame then runs that state's step. Idle sweeps until FirstSeenBaby finds a
 * target, Attack strikes through the chosen bossAttack and falls back to Idle when sight is lost,
 * and Hit ends in Move or Dead. Move returns to Idle on arrival. The boomerang boss differs in
 * leaving Attack for Move shortly after each throw. onCreate has to prepare paths, health and
 * attack kind before onStart enters Idle.
 */
#include "combat/Boss.h"

#include <algorithm>
#include <string>

#include "combat/ArcView.h"
#include "combat/Boomerang.h"
#include "combat/BossAttack.h"
#include "combat/Bullet.h"
#include "combat/CannonDamage.h"
#include "core/Analytics.h"
#include "core/ColorFade.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/CollectCoinEffect.h"
#include "level/DeadBody.h"
#include "level/GamePath.h"
#include "level/Gameplay.h"
#include "level/HealthBar.h"
#include "level/NavmeshUtil.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Ground.h"
#include "platform/math/LayerMask.h"
#include "platform/math/Random.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/routine/Wait.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "screens/SkinData.h"

namespace Kivo {
namespace {

// Glass between the boss and a baby does not hide the baby.
constexpr int kBarrierLayer = 30;
// World height of the sight ray's origin, whatever the height of the boss itself.
constexpr float kSightHeight = 0.05f;
// A walk with less than this left to go has arrived.
constexpr float kArrival = 0.1f;
constexpr float kBoomerangMoveDelay = 0.5f;
// A boomerang position closer than this counts as the one the boss already stands on.
constexpr float kBoomerangNearPoint = 1.0f;
// Used twice: as the distance of the stagger's destination and as the starting speed of the slide
// in HitStep.
constexpr float kStaggerPush = 2.0f;

const char* stateName(Boss::State state) {
    switch (state) {
        case Boss::State::None:
            return "None";
        case Boss::State::Idle:
            return "Idle";
        case Boss::State::Hit:
            return "Hit";
        case Boss::State::Attack:
            return "Attack";
        case Boss::State::Move:
            return "Move";
        case Boss::State::Dead:
            return "Dead";
        case Boss::State::Win:
            return "Win";
    }
    return "None";
}

int profileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 1;
}

}  // namespace

// --- life ---

void Boss::onCreate() {
    if (movePath) movePositions = movePath->GetPathPoints(transform());
    if (bossType == BossType::Boomerang) {
        if (boomerangePath) boomerangePoints = boomerangePath->GetPathPoints(transform());
        // NextDestination adds a pick of 0 to 2 to a band start of 0, 3 or 6, so it can reach
        // index 8.
        if (boomerangePoints.size() != BoomerangPointCount) {
            platform::log::error("BoomeRange path not set correct!");
            return;
        }
    }
    health = MaxHealth;
    startForward = transform().forward();
    ChooseAttackKind();
}

// Hides every weapon first, then shows the one that fits. A kind counts only when its strategy is
// also set; the bonus boss matches no branch and keeps an empty bossAttack.
void Boss::ChooseAttackKind() {
    for (const platform::Ref<platform::Object>& gun : guns)
        if (gun) gun->setActive(false);
    if (handBomb) handBomb->setActive(false);
    ShowBoomerang(false);
    bossAttack = {};
    if (bossType == BossType::Boomerang && bossAttackBoomerang) {
        ShowBoomerang(true);
        bossAttack = bossAttackBoomerang;
    } else if (bossType == BossType::Boom && bossAttackBoom) {
        if (handBomb) handBomb->setActive(true);
        bossAttack = bossAttackBoom;
    } else if (bossType == BossType::Gun && bossAttackGun) {
        // An index outside the list or an empty slot shows no gun, yet the gun strategy is still
        // chosen.
        if (gunIndex >= 0 && gunIndex < static_cast<int>(guns.size()) &&
            guns[static_cast<std::size_t>(gunIndex)])
            guns[static_cast<std::size_t>(gunIndex)]->setActive(true);
        bossAttack = bossAttackGun;
    }
}

void Boss::onStart() {
    // Seeded here so that the first physics step does not measure a move from the zero position.
    lastTrackPosition = transform().position();
    ChangeState(State::Idle);
}

void Boss::onFrame() {
    const float dt = platform::Time::frameTime();
    switch (state) {
        case State::Idle:
            IdleStep();
            break;
        case State::Hit:
            HitStep(dt);
            break;
        case State::Attack:
            AttackingStep(dt);
            break;
        case State::Move:
            MoveStep();
            break;
        default:
            break;
    }
    // Rearms the once-a-frame hit gate after the state's step, also in states that have no step.
    damageable = true;
}

void Boss::onPhysicsStep() {
    const platform::Vec3 position = transform().position();
    // A footstep needs both real movement since the last physics step, more than 0.02 units, and
    // 0.3 s since the last sound. A boss in Move that stands still is silent.
    if (state == State::Move && platform::Vec3::distance(position, lastTrackPosition) > walkVelocity &&
        platform::Time::realTime() - startWalkTime > rate) {
        const BabyGroup* squad = BabyGroup::Instance.get();
        const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
        // Volume falls in a straight line with the distance to the leader: 1 beside it, 0.5 at 3.5
        // units, 0 from 7 units on or without a leader.
        const float volume =
            leader ? 1 - std::min(1.0f, platform::Vec3::distance(position, leader->transform().position()) /
                                            soundDistance)
                   : 0.0f;
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayRandomWalkSFX(volume);
        startWalkTime = platform::Time::realTime();
    }
    lastTrackPosition = position;
}

// --- states ---

void Boss::ChangeState(State next) {
    // Written before the guard, so refused requests appear in the log as well.
    platform::log::warning(std::string("Boss state: ") + stateName(next));
    if (state == State::Dead || state == next) return;
    // Stored before Enter runs, because an attack started from there goes through DoAttack, which
    // refuses any state but Attack.
    state = next;
    // Ends a sweep turn still running on this transform, which would otherwise keep rotating it
    // against the new state's facing.
    platform::tween::killAll(platform::Ref<platform::RefTarget>(&transform()));
    Enter(next);
}

void Boss::Enter(State entered) {
    switch (entered) {
        case State::Idle:
            EnterIdle();
            break;
        case State::Hit:
            EnterHit();
            break;
        case State::Attack:
            EnterAttack();
            break;
        case State::Move:
            EnterMove();
            break;
        case State::Dead:
            Die();
            break;
        case State::Win:
            EnterWin();
            break;
        case State::None:
            break;
    }
}

void Boss::EnterIdle() {
    ShowBoomerang(true);
    if (bossType == BossType::Boom && handBomb) handBomb->setActive(true);
    ShowHealthBar(true);
    attackTime = 0;
    if (colorFade) colorFade->Hide();
    EnableCollider(true);
    // The boomerang boss's cone comes back once the boomerang is in hand.
    if (bossType != BossType::Boomerang) ShowCone(true);
    // After a walk the boss looks back at the path point before its current one: at posIndex 2 it
    // faces movePositions[1]. At index 0, without a path, or with a boomerang it takes its
    // starting direction. This comes before the sweep, which measures its two edges from the
    // rotation found here.
    if (posIndex <= 0 || bossType == BossType::Boomerang || movePositions.empty())
        FaceFlat(startForward);
    else
        LookAtFlat(movePositions[static_cast<std::size_t>(posIndex - 1) % movePositions.size()]);
    // The old sweep is stopped by name first, or two routines would turn the same transform.
    stopRoutine("Sweep");
    if (object().activeInHierarchy()) startRoutine("Sweep", Sweep());
    if (arcView) arcView->SetColorState(false);
    // Cleared so that a later hit without an attacker is not pushed away from an old one.
    attacker = {};
}

void Boss::EnterHit() {
    // Makes the walk after the stagger follow movePath instead of the boomerang positions.
    moveByAttack = false;
    if (colorFade) colorFade->Show();
    EnableCollider(false);
    ShowCone(false);
    Trigger("Hit");
    hitTime = 0;
    if (bossType == BossType::Bonus)
        if (CollectCoinEffect* coins = CollectCoinEffect::Instance.get()) {
            const BabyGroup* squad = BabyGroup::Instance.get();
            Baby* leader = squad ? squad->LeaderBaby() : nullptr;
            coins->CollectBoss(transform().position(), leader ? &leader->transform() : nullptr, true);
        }
    if (attacker) {
        // Points from the attacker to the boss, so the push leads away from the blow. With a unit
        // direction along x, a boss at x = 3 is sent to x = 5. Without an attacker the previous
        // direction stays.
        hitDirection = platform::flatDirection(attacker->position(), transform().position());
        if (Walks()) agent->setDestination(transform().position() + hitDirection * kStaggerPush);
    }
}

void Boss::EnterAttack() {
    if (arcView) arcView->SetColorState(true);
    // The first strike after a sighting waits delayFirstAttackTime; later ones start at once.
    // IdleStep clears the flag on a frame in which it looks and sees nobody.
    if (firstAttackDone) {
        AttackStep();
        return;
    }
    firstAttackDone = true;
    startRoutine([this]() -> platform::Routine {
        co_await platform::wait::seconds(delayFirstAttackTime);
        // DoAttack checks the state again, so a boss no longer in Attack when the delay ends does
        // not strike.
        AttackStep();
    });
}

void Boss::EnterMove() {
    EnableCollider(false);
    ShowHealthBar(false);
    Trigger("Move");
    // Kept in a member because MoveStep compares against it and may have to send it to the agent
    // again.
    moveDestination = NextDestination();
    if (Walks()) agent->setDestination(moveDestination);
    if (arcView) arcView->SetColorState(false);
    ShowCone(false);
}

void Boss::EnterWin() {
    // The name carries both numbers: level 3 with 2 health left gives level_3_boss_health_2.
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent("level_" + std::to_string(profileLevel()) + "_boss_health_" +
                            std::to_string(health));
    ShowHealthBar(false);
    EnableCollider(false);
    ShowCone(false);
    Trigger("Win");
}

void Boss::AttackStep() {
    DoAttack(target.get());
    // Other kinds stay in Attack, where AttackingStep repeats the strike. The boomerang boss moves
    // off after 0.5 s, which with the default attackDuration of 1.4 is before a second throw would
    // be due.
    if (bossType != BossType::Boomerang) return;
    moveByAttack = true;
    startRoutine([this]() -> platform::Routine {
        co_await platform::wait::seconds(kBoomerangMoveDelay);
        // A stagger or the end of the level since the throw keeps the boss where it is.
        if (state != State::Attack) co_return;
        moveByAttack = true;
        ChangeState(State::Move);
    });
}

void Boss::DoAttack(Baby* baby) {
    if (state != State::Attack) return;
    Trigger("Attack");
    // Restarted at each strike, so the next one comes a full attackDuration later.
    attackTime = 0;
    // Without a strategy the animation still plays, but nothing is fired and no sound is heard.
    if (!bossAttack) return;
    bossAttack->DoAttack(this, baby);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(shootSound, 1);
}

platform::Vec3 Boss::NextDestination() {
    if (bossType == BossType::Boomerang && moveByAttack && boomerangePoints.size() == BoomerangPointCount) {
        // Health above 2 uses points 0 to 2, health 2 uses 3 to 5, and lower health 6 to 8. At
        // health 2 a pick of 2 means point 5; if the boss is already there, the pick wraps to 0
        // and it goes to point 3.
        const std::size_t band = health > 2 ? 0 : (health == 2 ? 3 : 6);
        std::size_t pick = static_cast<std::size_t>(platform::Random::range(0, 3));
        if (platform::Vec3::distance(transform().position(), boomerangePoints[band + pick]) <
            kBoomerangNearPoint)
            pick = (pick + 1) % 3;
        return boomerangePoints[band + pick];
    }
    if (movePositions.empty()) return transform().position();
    // Advanced before use, so with three points the walks go to 1, 2, 0 and round again. A single
    // point is chosen every time.
    posIndex = (posIndex + 1) % static_cast<int>(movePositions.size());
    return movePositions[static_cast<std::size_t>(posIndex)];
}

void Boss::IdleStep() {
    if (bossType == BossType::Boomerang) {
        // While the boomerang is out the boss neither looks for babies nor shows its cone.
        if (boomerang && boomerang->MState() != Boomerang::State::Idle) return;
        ShowCone(true);
    }
    const BabyGroup* squad = BabyGroup::Instance.get();
    if (!squad || squad->Babies().empty()) return;
    // Dummies are ignored here, so one cannot start an attack, though AttackingStep accepts it as
    // a target to go on with.
    if (Baby* seen = FirstSeenBaby(false)) {
        target = platform::Ref<Baby>(seen);
        LookAtFlat(seen->transform().position());
        ChangeState(State::Attack);
    } else {
        firstAttackDone = false;
    }
}

void Boss::HitStep(float dt) {
    hitTime += dt;
    if (hitTime > hitDuration) {
        // Health is judged when the stagger ends, so a fatal hit plays its full hitDuration before
        // Dead.
        ChangeState(health <= 0 ? State::Dead : State::Move);
        return;
    }
    // Runs from 1 down to 0, and squaring it makes the slide fade quickly: halfway through, k is
    // 0.5 and the speed is 2 * 0.25 = 0.5.
    const float k = 1 - hitTime / hitDuration;
    if (Walks()) agent->setVelocity(hitDirection * (kStaggerPush * k * k));
    // Turned against the push, so the boss faces its attacker while sliding backwards.
    FaceFlat(-hitDirection);
}

void Boss::AttackingStep(float dt) {
    attackTime += dt;
    if (attackTime > attackDuration) {
        // Sight is checked again only when a strike is due. Until then the boss keeps turning
        // toward its target, even one that has left the cone.
        if (Baby* seen = FirstSeenBaby(true)) {
            target = platform::Ref<Baby>(seen);
            LookAtFlat(seen->transform().position());
            DoAttack(seen);
        } else {
            ChangeState(State::Idle);
        }
        return;
    }
    if (target) LookAtFlat(target->transform().position());
}

void Boss::MoveStep() {
    // A boss that cannot walk has nowhere to go.
    if (!Walks()) {
        ChangeState(State::Idle);
        return;
    }
    // The remaining distance says nothing about the new destination until its path is ready.
    if (agent->pathPending()) return;
    const float remaining = agent->remainingDistance();
    // Zero remaining far from the destination means the agent has no route, so the destination is
    // sent again. This test comes first because zero would also pass the arrival test below.
    if (remaining == 0 && platform::landDistance(transform().position(), moveDestination) > kArrival)
        agent->setDestination(moveDestination);
    else if (remaining < kArrival)
        ChangeState(State::Idle);
}

// --- sight ---

Baby* Boss::FirstSeenBaby(bool consitDummy) const {
    const BabyGroup* squad = BabyGroup::Instance.get();
    if (!squad || !arcView) return nullptr;
    // The cone yields one object, and the loop finds which squad baby it is. A different object in
    // the cone means nobody is seen.
    const platform::Object* inCone = arcView->InSideByRay();
    if (!inCone) return nullptr;
    for (const platform::Ref<Baby>& baby : squad->Babies())
        if (baby && ViewedBaby(*baby, inCone, consitDummy)) return baby.get();
    return nullptr;
}

bool Boss::ViewedBaby(const Baby& baby, const platform::Object* inCone, bool consitDummy) const {
    // Swimming babies are visible to the real boss but not to lesser ones.
    if (baby.State() == Baby::BabyState::Swim && !isBoss) return false;
    if (baby.State() == Baby::BabyState::Dummy && !consitDummy) return false;
    if (baby.invulnerable || baby.invisible) return false;
    if (inCone != &baby.object()) return false;
    platform::Vec3 origin = transform().position();
    origin.y = kSightHeight;
    const platform::Vec3 toward = platform::flatDirection(origin, baby.transform().position());
    // A barrier hit accepts the baby at once and skips the navigation check. Otherwise that check
    // decides, and without an agent it fails.
    if (platform::Physics::raycast(origin, toward, AttackRange(),
                                   platform::LayerMask::fromLayers({kBarrierLayer})))
        return true;
    return agent && NavmeshUtil::CanView(*agent, baby.transform().position());
}

void Boss::LookAtFlat(platform::Vec3 point) {
    FaceFlat(platform::flatDirection(transform().position(), point));
}

void Boss::FaceFlat(platform::Vec3 direction) {
    const platform::Vec3 flat = platform::flat(direction).normalized();
    // A point directly above, below or at the boss gives a zero flat direction, and the rotation
    // is then left as it is.
    if (flat.sqrMagnitude() > 0) transform().setRotation(platform::Quat::lookRotation(flat));
}

// --- sweep ---

platform::Routine Boss::Sweep() {
    // Half the angle left once the cone's own width is taken off, so the cone's edges, not its
    // centre, cover ROTATE_ANGLE. For 180 and a cone of 60 this is 60 to each side.
    const float half = (ROTATE_ANGLE - (arcView ? arcView->Angle() : 0.0f)) / 2;
    const platform::Quat now = transform().rotation();
    leftDirection = platform::Quat::euler(0, -half, 0) * now;
    rightDirection = platform::Quat::euler(0, half, 0) * now;
    platform::tween::killAll(platform::Ref<platform::RefTarget>(&transform()));
    Trigger("Idle");
    const platform::Quat first = rotateRight ? rightDirection : leftDirection;
    // The first turn starts between the edges and gets a matching share of rotateTime: 60 of 120
    // degrees in 1 s when a full turn takes 2 s. The lower bound avoids dividing by zero when the
    // cone is as wide as the sweep.
    const float span = std::max(2 * half, 1e-3f);
    co_await platform::wait::tween(
        TurnTo(rotateRight, platform::Quat::angle(now, first) / span * rotateTime));
    // The side is a member, so it outlives this routine and decides where the next sweep begins.
    rotateRight = !rotateRight;
    co_await platform::wait::seconds(idleRotateDelayDuration);
    // Has no exit of its own; EnterIdle stops the routine by name before it starts a new one.
    for (;;) {
        co_await platform::wait::tween(TurnTo(rotateRight, rotateTime));
        co_await platform::wait::seconds(idleRotateDelayDuration);
        rotateRight = !rotateRight;
        co_await platform::wait::tween(TurnTo(rotateRight, rotateTime));
        co_await platform::wait::seconds(idleRotateDelayDuration / 2);
        // Flipped in the middle of the pause, so a sweep cut off in its second half begins next
        // time with the other side.
        rotateRight = !rotateRight;
        co_await platform::wait::seconds(idleRotateDelayDuration / 2);
    }
}

platform::TweenHandle Boss::TurnTo(bool right, float seconds) {
    return platform::tween::rotateTo(platform::Ref<platform::Transform>(&transform()),
                                     right ? rightDirection : leftDirection, seconds)
        .setEase(platform::Ease::Linear);
}

// --- fan ---

void Boss::Shoot() {
    const float angle = arcView ? arcView->Angle() : 0.0f;
    const platform::Quat own = transform().rotation();
    const platform::Quat edgeA = shootNumber == 1 ? own : platform::Quat::euler(0, angle / 2, 0) * own;
    const platform::Quat edgeB = shootNumber == 1 ? own : platform::Quat::euler(0, -angle / 2, 0) * own;
    // Gaps between bullets, at least 1 so the division below holds. Five bullets make 4 gaps, and
    // a cone of 60 gives +30, +15, 0, -15 and -30 degrees. A single bullet flies straight ahead,
    // since both edges are then the boss's own rotation. The inner max keeps the clamp's upper
    // bound from dropping below its lower one.
    const float steps = static_cast<float>(std::clamp(shootNumber - 1, 1, std::max(shootNumber, 1)));
    Gameplay* gameplay = Gameplay::Instance.get();
    for (int i = 0; i < shootNumber; ++i) {
        Bullet* bullet = platform::instantiate(bulletTemplate, gameplay ? &gameplay->object() : nullptr);
        // One failed instantiation ends the rest of the fan.
        if (!bullet) return;
        const platform::Quat rotation = platform::Quat::slerp(edgeA, edgeB, static_cast<float>(i) / steps);
        bullet->Init(transform().position(), rotation * platform::Vec3::forward());
        bullet->SetKillEvent("boss_kill");
        if (CannonDamage* piece = bullet->CannonDamage()) piece->SetKillEvent("boss_kill");
    }
}

// --- parts ---

void Boss::SetAttacker(platform::Transform* value) {
    attacker = platform::Ref<platform::Transform>(value);
}

platform::Object* Boss::DeadGo() const {
    return deadGo ? deadGo->Body() : nullptr;
}

bool Boss::Walks() const {
    // Checked before the agent is given a destination or a velocity. A missing, disabled or
    // off-mesh agent makes MoveStep return to Idle.
    return agent && agent->isActiveAndEnabled() && agent->isOnNavMesh();
}

float Boss::AttackRange() const {
    // Without a cone the range is 0.
    return arcView ? arcView->Radius() : 0.0f;
}

void Boss::Trigger(const char* name) const {
    if (animator) animator->setTrigger(name);
}

void Boss::ShowCone(bool shown) const {
    // Acts only on a change, because IdleStep asks for the cone every frame once the boomerang is
    // in hand.
    if (arcView && arcView->object().activeSelf() != shown) arcView->object().setActive(shown);
}

void Boss::ShowHealthBar(bool shown) const {
    if (healthBar) healthBar->object().setActive(shown);
}

void Boss::EnableCollider(bool on) const {
    if (!collider) return;
    // Comes before IgnoreOwner, which registers the pair only while both colliders are active.
    collider->setEnabled(on);
    // Its own boomerang's blade must not hurt it on the way back to the hand.
    if (on && boomerang) boomerang->IgnoreOwner(collider.get());
}

void Boss::ShowBoomerang(bool shown) const {
    // Does nothing for the other kinds, so shared code such as EnterIdle can call it without
    // checking.
    if (bossType == BossType::Boomerang && boomerang) boomerang->object().setActive(shown);
}

}  // namespace Kivo

// Binds the tuning values and part references to their names. The running state, timers and
// current target are not among them and start from their defaults.
MEADOWRAID_TYPE(Kivo::Boss, "Boss") {
    type.field("bossType", &Kivo::Boss::bossType);
    type.field("isBoss", &Kivo::Boss::isBoss);
    type.field("MaxHealth", &Kivo::Boss::MaxHealth);
    type.field("ROTATE_ANGLE", &Kivo::Boss::ROTATE_ANGLE);
    type.field("idleRotateDelayDuration", &Kivo::Boss::idleRotateDelayDuration);
    type.field("rotateTime", &Kivo::Boss::rotateTime);
    type.field("delayFirstAttackTime", &Kivo::Boss::delayFirstAttackTime);
    type.field("attackDuration", &Kivo::Boss::attackDuration);
    type.field("hitDuration", &Kivo::Boss::hitDuration);
    type.field("shootNumber", &Kivo::Boss::shootNumber);
    type.field("bulletTemplate", &Kivo::Boss::bulletTemplate);
    type.field("guns", &Kivo::Boss::guns);
    type.field("gunIndex", &Kivo::Boss::gunIndex);
    type.field("handBomb", &Kivo::Boss::handBomb);
    type.field("boomerang", &Kivo::Boss::boomerang);
    type.field("bossAttackGun", &Kivo::Boss::bossAttackGun);
    type.field("bossAttackBoom", &Kivo::Boss::bossAttackBoom);
    type.field("bossAttackBoomerang", &Kivo::Boss::bossAttackBoomerang);
    type.field("armors", &Kivo::Boss::armors);
    type.field("callRocket", &Kivo::Boss::callRocket);
    type.field("movePath", &Kivo::Boss::movePath);
    type.field("boomerangePath", &Kivo::Boss::boomerangePath);
    type.field("shootSound", &Kivo::Boss::shootSound);
    type.field("appearSound", &Kivo::Boss::appearSound);
    type.field("skinData", &Kivo::Boss::skinData);
    type.field("animator", &Kivo::Boss::animator);
    type.field("agent", &Kivo::Boss::agent);
    type.field("arcView", &Kivo::Boss::arcView);
    type.field("collider", &Kivo::Boss::collider);
    type.field("colorFade", &Kivo::Boss::colorFade);
    type.field("healthBar", &Kivo::Boss::healthBar);
    type.field("deadGo", &Kivo::Boss::deadGo);
}
