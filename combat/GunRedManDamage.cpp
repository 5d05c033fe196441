/*
 * Turns a hit into either a knock-back or a death. TakeDamage lowers the health and asks for the
 * Hited state while some is left, otherwise it goes through Die to the Dead state. EnterHited
 * pushes the gunman back and sets up its turn towards the attacker, while EnterDead takes it off
 * the level and pays for the kill. These steps share attacker and causeOfDeath, so both must hold
 * their values before the state changes.
 */
#include <string>

#include "combat/ArcView.h"
#include "combat/GunRedMan.h"
#include "combat/RedMan.h"
#include "core/Analytics.h"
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
#include "platform/math/Ground.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr float kHitSoundDelay = 0.05f;
constexpr float kKnockSpeed = 5.0f;
constexpr float kHatPush = 2.0f;
constexpr float kHitTurnSpeed = 100.0f;
constexpr float kKickThrow = 6.32f;
constexpr float kThrow = 4.32f;
constexpr int kCorpseLayer = 23;
constexpr int kDebrisLayer = 27;

void logLevelEvent(const std::string& what) {
    // Without a profile the level counts as 1; on level 3 a kill is logged as
    // "level_3_enemy_killed".
    const Profile* profile = Profile::Instance();
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 1) + "_" + what);
}

}  // namespace

int GunRedMan::TakeDamage(DamageInfo info) {
    // While damageable is false a further hit costs nothing and gets the current health back, so
    // two hits landing together count once.
    if (!damageable || state == MState::Dead) return health;
    damageable = false;
    takeDamageInfo = info;
    health -= info.Damage;
    // With 1 health, damage 1 leaves 0 and the sound waits 0.05 s; damage 2 leaves -1 and it plays
    // at once. Both then go on to Die.
    if (health >= 0) {
        platform::tween::delayedCall(kHitSoundDelay, [] {
            if (SoundManager* sound = SoundManager::Instance()) sound->PlayHitSFX();
        });
    } else if (info.Damage >= 2) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlayHitSFX();
    }
    if (health > 0) {
        ChangeState(MState::Hited);
        // Cleared only after the state change, because EnterHited takes the push direction from
        // the attacker.
        attacker = {};
        return health;
    }
    Die(info);
    attacker = {};
    return health;
}

void GunRedMan::EnterHited() {
    // With no attacker there is no direction, so the push, the lost hat and the timed turn to the
    // quick patrol are all skipped.
    if (!attacker) return;
    const platform::Vec3 d = platform::flatDirection(attacker->position(), transform().position());
    Trigger("Hit");
    if (agent && agent->isActiveAndEnabled() && agent->isOnNavMesh()) agent->setVelocity(d * kKnockSpeed);
    if (hatGo) {
        // The hat moves up to the gunman's own parent, so it no longer follows the body or
        // disappears with it.
        hatGo->transform().setParent(transform().parent(), true);
        Utils::SetLayerRecursively(*hatGo, kDebrisLayer);
        if (auto* body = hatGo->getComponent<platform::RigidBody>()) {
            // Physics must own the hat before the push, as a kinematic body ignores forces.
            body->setKinematic(false);
            body->addForce(d * kHatPush, platform::ForceMode::Impulse);
        }
    }
    // A new blow drops the turn still waiting from the last one, so the delay runs from the latest
    // hit.
    hitTween.kill();
    platform::Ref<GunRedMan> self(this);
    hitTween = platform::tween::delayedCall(HitTurnDelay, [self, d] {
                   GunRedMan* gunman = self.get();
                   // A freeze, the level's end or a death since the blow keeps the gunman where it is.
                   if (!gunman || gunman->state == MState::Freeze || gunman->state == MState::Win ||
                       gunman->state == MState::Lose || gunman->state == MState::Dead)
                       return;
                   gunman->TurnTo(-d, kHitTurnSpeed, [self] {
                       if (GunRedMan* turned = self.get()) turned->ChangeState(MState::QuickPatrol);
                   });
               }).link(self);
}

void GunRedMan::EnterDead() {
    if (agent) agent->setEnabled(false);
    if (collider) collider->setEnabled(false);
    if (arcView) arcView->object().setActive(false);
    ShowIcons(false, false);
    RedMan::OnAllyDead(&transform());
    Gameplay* gameplay = Gameplay::Instance.get();
    if (Kivo::Level* level = gameplay ? gameplay->Level() : nullptr) level->RemoveEnemy(&transform());
    logLevelEvent("enemy_killed");
    // These two deaths still leave the enemy list and reach the log, but earn no coins and no kill
    // count.
    if (causeOfDeath == DamageType::UFO || causeOfDeath == DamageType::Kick) return;
    const BabyGroup* squad = BabyGroup::Instance.get();
    Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    if (CollectCoinEffect* coins = CollectCoinEffect::Instance.get(); coins && leader)
        coins->Collect(transform().position(), &leader->transform(), false, false);
    if (gameplay) gameplay->KillRedmans(1);
}

void GunRedMan::Die(const DamageInfo& info) {
    // Set before the state change, as EnterDead decides on the reward by it.
    causeOfDeath = info.DamageType;
    ChangeState(MState::Dead);
    if (healthBar) healthBar->setActive(false);
    setEnabled(false);
    // A UFO death stops here: the body stays active with its animator running, and no ragdoll or
    // effect appears.
    if (info.DamageType == DamageType::UFO) return;
    if (animator) animator->setEnabled(false);
    if (deadGo) {
        const float factor = info.DamageType == DamageType::Kick ? kKickThrow : kThrow;
        // Adding up lifts the throw: a level unit direction (1, 0, 0) becomes (1, 1, 0), then
        // (4.32, 4.32, 0), or 6.32 on both axes for a kick.
        deadGo->Hit(transform().parent(), (info.Direction + platform::Vec3::up()) * factor);
        Utils::SetLayerRecursively(deadGo->object(), kCorpseLayer);
    }
    object().setActive(false);
    if (deadFx) {
        // Moved out from under the gunman, which has just been switched off and would keep a child
        // effect hidden.
        deadFx->transform().setParent(transform().parent(), true);
        deadFx->setActive(true);
    }
    if (FxController* fx = FxController::Instance.get()) fx->ShowEvilFx(&transform());
}

platform::Object* GunRedMan::DeadGo() const {
    return deadGo ? deadGo->Body() : nullptr;
}

}  // namespace Kivo
