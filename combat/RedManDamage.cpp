// The guard's blow, the hits it takes, the knock-back of a survived hit and its death.
#include <string>

#include "combat/ArcView.h"
#include "combat/RedMan.h"
#include "core/Analytics.h"
#include "core/Config.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/CollectCoinEffect.h"
#include "level/DeadBody.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/anim/Animator.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/routine/Routine.h"
#include "platform/text/Text.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// Deals the guard's blow and takes the hits that come back. Attack starts the Blow routine, which
// waits before it strikes, so the guard may be gone by the time the blow lands. TakeDamage stores
// the hit and then lets ChangeState run KnockBack or EnterDead, which read takeDamageInfo and
// causeOfDeath from the guard. A death therefore does its alerts, coins and weapon drop while the
// guard's object is still active, and the ragdoll takes over afterwards.
constexpr float kBlowDelay = 0.3f;
constexpr float kHitSoundDelay = 0.05f;
constexpr float kKnockBackSpeed = 5.0f;
constexpr float kHatPush = 2.0f;
constexpr float kTurnBackSpeed = 100.0f;
constexpr float kRagdollForce = 4.32f;
constexpr float kKickRagdollForce = 6.32f;
constexpr float kWeaponThrow = 3.0f;
constexpr int kCorpseLayer = 23;
constexpr int kDebrisLayer = 27;

int ProfileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 1;
}

void Log(const std::string& eventName) {
    if (Analytics* analytics = Analytics::Instance()) analytics->LogEvent(eventName);
}

void PlayHitSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlayHitSFX();
}

// The blow runs on the level driver, so a guard killed after its swing still lands it.
platform::Routine Blow(platform::Ref<RedMan> guard, platform::Vec3 swungFrom, platform::Ref<Baby> baby) {
    co_await platform::wait::seconds(kBlowDelay);
    // With AttackControl on, a guard that is gone or out of health when the delay ends loses its
    // blow; with it off the blow goes on without the guard.
    if (Config::AttackControl() && (!guard || guard->Dead())) co_return;
    Baby* struck = baby.get();
    if (!struck) co_return;
    // A guard that still exists strikes from where it stands now, not from where it swung;
    // swungFrom serves when it has been destroyed.
    const platform::Vec3 from = guard ? guard->transform().position() : swungFrom;
    // The claim on the baby is released before the hit, because Attack refuses a baby that has an
    // attacker; a survivor can be swung at again.
    struck->SetAttacker(nullptr);
    const platform::Vec3 direction = (struck->transform().position() - from).normalized();
    if (struck->TakeDamage(DamageInfo(DamageType::Normal, direction, 1)) > 0) co_return;
    const int level = ProfileLevel();
    Log(platform::text::format("level_{0}_redman_kill_{1}", level, guard ? guard->Index() : 0));
    platform::log::debug("!!! REDMAN KILL : " + std::to_string(level));
}

}  // namespace

void RedMan::Attack(Baby& baby) {
    if (baby.Attacker()) return;
    target = &baby;
    platform::Vec3 at = baby.transform().position();
    // Levelling the aim to the guard's own height keeps it upright when the baby stands higher or
    // lower.
    at.y = transform().position().y;
    transform().lookAt(at);
    // The turn has moved the cone, so the sight answer kept for this step no longer holds and must
    // be cast again.
    coneSightCast = false;
    Trigger("Attack");
    platform::Ref<RedMan> self(this);
    if (Gameplay* driver = Gameplay::Instance.get())
        driver->startRoutine(Blow(self, transform().position(), platform::Ref<Baby>(&baby)));
    else
        startRoutine(Blow(self, transform().position(), platform::Ref<Baby>(&baby)));
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySplashSFX();
    // EnterAttacking sets no animation trigger, so the swing was triggered above; this change
    // stops the walk and kills any turn that would pull the guard off its aim.
    ChangeState(MState::Attacking);
}

int RedMan::TakeDamage(DamageInfo info) {
    if (!damageable) return health;
    damageable = false;
    // Stored before ChangeState, since KnockBack and DropWeapon read the direction from here while
    // the state is being entered.
    takeDamageInfo = info;
    health -= info.Damage;
    ScheduleHitSound(info);
    if (health > 0) {
        if (healthFill2) healthFill2->setActive(false);
        ChangeState(MState::Hited);
        attacker = {};
        return health;
    }
    causeOfDeath = info.DamageType;
    ChangeState(MState::Dead);
    if (healthBar) healthBar->setActive(false);
    setEnabled(false);
    if (animator) animator->setEnabled(false);
    // A UFO death skips the ragdoll and with it the deactivation, so the guard's object stays
    // active, with its script and animator off.
    if (info.DamageType != DamageType::UFO) ThrowRagdoll(info);
    attacker = {};
    return health;
}

// A hit that leaves the guard standing or just kills it sounds a moment later; an overkill sounds at once.
void RedMan::ScheduleHitSound(const DamageInfo& info) {
    // A guard with 1 health hit for 1 ends at 0 and sounds after 0.05 s; hit for 2 it ends at -1
    // and sounds at once.
    if (health >= 0) {
        platform::tween::delayedCall(kHitSoundDelay, PlayHitSound).link(platform::Ref<RedMan>(this));
    } else if (info.Damage >= 2) {
        PlayHitSound();
    }
}

void RedMan::ThrowRagdoll(const DamageInfo& info) {
    const bool kick = info.DamageType == DamageType::Kick;
    const BabyGroup* squad = BabyGroup::Instance.get();
    const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    const platform::Vec3 push = kick && leader ? leader->transform().forward() : info.Direction;
    const float force = kick ? kKickRagdollForce : kRagdollForce;
    // The sum is not normalized: a level unit push gives a length of about 1.41, so the body gets
    // about 6.1, or 8.9 for a kick.
    if (DeadBody* body = deadGo.get()) body->Hit(transform().parent(), (push + platform::Vec3::up()) * force, kCorpseLayer);
    object().setActive(false);
    if (deadFx) {
        // The effect leaves the guard before it is switched on, because a child of the deactivated
        // object would stay hidden.
        deadFx->transform().setParent(transform().parent(), true);
        deadFx->setActive(true);
    }
    if (!bonusGuy)
        if (FxController* fx = FxController::Instance.get()) fx->ShowEvilFx(&transform());
}

void RedMan::KnockBack(MState old) {
    platform::Vec3 d = takeDamageInfo.Direction;
    d.y = 0;
    d = d.normalized();
    // A guard hit in mid-swing gets no Hit trigger, so its attack animation is not interrupted.
    if (old != MState::Attacking) Trigger("Hit");
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) {
        // The path is dropped first so that the agent does not steer against the push; at 5 units
        // a second for 0.2 s the slide covers at most about 1 unit.
        agent->resetPath();
        agent->setVelocity(d * kKnockBackSpeed);
    }
    if (platform::RigidBody* hat = hatGo.get()) {
        hat->transform().setParent(transform().parent(), true);
        // A kinematic body ignores forces, so the hat is released before the impulse.
        hat->setKinematic(false);
        hat->addForce(d * kHatPush, platform::ForceMode::Impulse);
    }
    hitTween.kill();
    platform::Ref<RedMan> self(this);
    hitTween = platform::tween::delayedCall(HIT_DURATION, [self, d] {
        RedMan* guard = self.get();
        // A guard frozen, dead or past the level's end stays as it is.
        if (!guard || guard->state == MState::Freeze || guard->state == MState::Win ||
            guard->state == MState::Lose || guard->state == MState::Dead)
            return;
        // The guard turns to face where the hit came from, at most 180 degrees at 100 a second, or
        // 1.8 s. A state change during the turn kills it, and the quick patrol then does not
        // follow.
        guard->Rotate(-d, kTurnBackSpeed, [self] {
            if (RedMan* turned = self.get()) turned->ChangeState(MState::QuickPatrol);
        });
    }).link(self);
}

void RedMan::EnterDead(MState old) {
    if (agent) agent->setEnabled(false);
    if (platform::Collider* body = getComponent<platform::Collider>()) body->setEnabled(false);
    ShowCone(false);
    HideIcons();
    // The state is already Dead here, so a listener that tries to change this guard's state is
    // refused.
    OnDead.raise(&transform());
    Gameplay* gameplay = Gameplay::Instance.get();
    if (Kivo::Level* level = gameplay ? gameplay->Level() : nullptr) level->RemoveEnemy(&transform());
    if (hasCardOpenDoor && cardOpenDoor)
        if (BabyGroup* squad = BabyGroup::Instance.get()) squad->TakeOpenDoorCard(cardOpenDoor.get());
    Log(platform::text::format("level_{0}_enemy_killed", ProfileLevel()));
    CountKill(old);
    DropWeapon();
}

// Kills by the saucer or a giant's kick are the player's luck, not a fight: no coins, no count.
void RedMan::CountKill(MState old) {
    // Stealth kills are logged apart only if the guard was neither attacking nor in Win when it
    // died; coins and the count do not depend on this.
    const bool fighting = old == MState::Attacking || old == MState::Win;
    switch (causeOfDeath) {
        case DamageType::UFO:
        case DamageType::Kick:
            return;
        case DamageType::Stealth:
            if (!fighting) LogKillEvent("level_{0}_stone_kill");
            break;
        case DamageType::WaterStealth:
            if (!fighting) LogKillEvent("level_{0}_water_kill");
            break;
        case DamageType::Normal:
        case DamageType::Electric:
            break;
    }
    const BabyGroup* squad = BabyGroup::Instance.get();
    if (Baby* leader = squad ? squad->LeaderBaby() : nullptr)
        if (CollectCoinEffect* coins = CollectCoinEffect::Instance.get())
            coins->Collect(transform().position(), &leader->transform(), bonusGuy, false);
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->KillRedmans(1);
}

void RedMan::LogKillEvent(const char* pattern) {
    Log(platform::text::format(pattern, ProfileLevel()));
}

void RedMan::DropWeapon() {
    platform::RigidBody* club = weapon.get();
    if (!club) return;
    club->setKinematic(false);
    // The weapon moves under the level driver, keeping its world place, so it stays visible when
    // the guard's object is deactivated.
    if (Gameplay* gameplay = Gameplay::Instance.get()) club->transform().setParent(&gameplay->transform(), true);
    // Twice the up vector makes the throw steep: a level direction (1, 0, 0) becomes about (0.45,
    // 0.89, 0) before scaling by 3.
    const platform::Vec3 throwDirection = (takeDamageInfo.Direction + platform::Vec3::up() * 2.0f).normalized();
    club->addForce(throwDirection * kWeaponThrow, platform::ForceMode::Impulse);
    Utils::SetLayerRecursively(club->object(), kDebrisLayer);
    if (platform::Collider* collider = club->getComponent<platform::Collider>()) collider->setEnabled(true);
}

}  // namespace Kivo
