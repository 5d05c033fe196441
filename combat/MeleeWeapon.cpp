/*
 * Runs the swing of the close-combat weapons and lands MeleeWeapon's hit. Attack goes through
 * BeginSwing, which binds the owner and raises the attacking flag, then schedules the hit 0.3 s
 * ahead; while the flag is up, onFrame pushes the owner forward. The scheduled hit shows its
 * effects, deals the damage and lowers the flag. It looks up weapon, owner and target again, since
 * they may vanish in between. On the last enemy slow motion starts as the hit is scheduled, and
 * the shake is left to its callback.
 */
#include "combat/MeleeWeapon.h"

#include "core/Config.h"
#include "core/ExtensionMethods.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Clone.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

// The owner lunges forward this fast while its swing is this young.
constexpr float kPushSpeed = 2.0f;
constexpr float kPushWindow = 0.05f;
constexpr float kImpactFxSeconds = 4.0f;
constexpr float kShakeSeconds = 0.3f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

}  // namespace

// Moves the owner along the weapon's forward, not the owner's own. The speed is multiplied by
// frame time, so the whole push comes to about 2.0 * 0.05 = 0.1 units at any frame rate.
void StrikeWeapon::onFrame() {
    const Baby* owner = baby.get();
    if (!attacking || !owner || owner->attackAnimationTime >= kPushWindow) return;
    platform::Transform& body = baby->transform();
    body.setPosition(body.position() + transform().forward() * (kPushSpeed * platform::Time::frameTime()));
}

void StrikeWeapon::onDestroy() {
    attackTween.kill();
}

// Ends the push and the tween held here. A MeleeWeapon hit already scheduled is not held in
// attackTween, so it still lands.
void StrikeWeapon::StopAttackDamage() {
    attacking = false;
    attackTween.kill();
}

bool StrikeWeapon::CanAttack(Baby* owner) {
    return owner && owner->Attacker() == nullptr;
}

IDamage* StrikeWeapon::BeginSwing(Baby* owner, platform::Object* enemy) {
    baby = platform::Ref<Baby>(owner);
    IDamage* damageable = enemy ? enemy->getComponent<IDamage>() : nullptr;
    // Up to here only the baby reference has changed, and the caller takes null as its cue to
    // stop.
    if (!owner || !damageable) return nullptr;
    damageable->SetAttacker(&owner->transform());
    owner->ChangeState(Baby::BabyState::Attack, true);
    slowTween.kill();
    attackTween.kill();
    if (platform::NavAgent* agent = owner->Agent()) agent->setSpeed(SwingSpeed);
    attacking = true;
    return damageable;
}

void StrikeWeapon::ShowHitEffects(platform::Object* target, const platform::Ref<platform::Object>& impactFx,
                                  const platform::Ref<platform::Object>& deadFx) {
    if (!target) return;
    Gameplay* gameplay = Gameplay::Instance.get();
    if (const platform::Object* impact = impactFx.get()) {
        platform::Object* copy = platform::instantiate(*impact, gameplay ? &gameplay->object() : nullptr);
        copy->transform().setPosition(target->transform().position());
        platform::Ref<platform::Object> shown(copy);
        // The copy is only hidden, not destroyed, and stays a child of the level driver when there
        // is one.
        platform::tween::delayedCall(
            kImpactFxSeconds, [shown] {
                if (platform::Object* fx = shown.get()) fx->setActive(false);
            },
            false)
            .link(shown);
    }
    IDamage* damageable = target->getComponent<IDamage>();
    const platform::Object* dead = deadFx.get();
    // The kill is predicted from health before the damage: at 1 the blow of 1 kills and the effect
    // shows, at 2 it does not. So this must run before TakeDamage.
    if (!dead || !damageable || damageable->GetHealth() > StrikeDamage) return;
    IDeadGo* corpse = target->getComponent<IDeadGo>();
    platform::Object* body = corpse ? corpse->DeadGo() : nullptr;
    if (!body) return;
    platform::Object* copy = platform::instantiate(*dead, body);
    copy->transform().setLocalPosition(platform::Vec3::zero());
}

void StrikeWeapon::ShakeCamera(float strength) {
    const Gameplay* gameplay = Gameplay::Instance.get();
    platform::Camera* camera = gameplay ? gameplay->Camera() : nullptr;
    if (!camera) return;
    platform::tween::shakePosition(platform::Ref<platform::Transform>(&camera->transform()), kShakeSeconds, strength,
                                   kShakeVibrato, kShakeRandomness, true);
}

void StrikeWeapon::HitFeedback() {
    if (Utils* utils = Utils::Instance()) utils->VibrateMedium();
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySplashSFX();
}

// On the level's last enemy the camera shake waits for the slow motion instead of coming with the hit.
void MeleeWeapon::Attack(Baby* owner, platform::Object* enemy, DamageType damageType) {
    if (!BeginSwing(owner, enemy)) return;
    Gameplay* gameplay = Gameplay::Instance.get();
    const Config* config = Config::Instance();
    // True implies a non-null gameplay, which the SlowMotion call at the end relies on.
    const bool lastEnemy = config && config->AttackAnimation() && gameplay && gameplay->IsLastEnemy(enemy, 1);
    const float vibrate = gameplay ? (lastEnemy ? gameplay->lastHitVibrate : gameplay->normalVibrate) : 0.0f;
    const platform::Ref<MeleeWeapon> self(this);
    const platform::Ref<Baby> striker(owner);
    const platform::Ref<platform::Object> target(enemy);
    const platform::Ref<platform::Object> impactFx = impactFxTemplate;
    const platform::Ref<platform::Object> deadFx = enemyDeadFxTemplate;
    auto hit = [self, striker, target, impactFx, deadFx, damageType, lastEnemy, vibrate] {
        ShowHitEffects(target.get(), impactFx, deadFx);
        Baby* hitter = striker.get();
        IDamage* damageable = target ? target->getComponent<IDamage>() : nullptr;
        if (!hitter || !damageable) return;
        // The direction is read when the hit lands, so it is the owner's direction then and not at
        // the start of the swing.
        const DamageInfo info(damageType, hitter->AttackDirection, StrikeDamage);
        if (!lastEnemy) ShakeCamera(vibrate);
        HitFeedback();
        damageable->TakeDamage(info);
        if (MeleeWeapon* weapon = self.get()) weapon->EndSwing();
    };
    // Without a level driver the owner runs the routine instead.
    platform::Behaviour& runner = gameplay ? static_cast<platform::Behaviour&>(*gameplay) : *owner;
    ExtensionMethods::DelayRoutine(runner, HitDelay, hit);
    if (lastEnemy) gameplay->SlowMotion([vibrate] { ShakeCamera(vibrate); });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::StrikeWeapon, "StrikeWeapon") {
    type.inherits<Kivo::Weapon>();
    type.field("impactFxTemplate", &Kivo::StrikeWeapon::impactFxTemplate);
    type.field("enemyDeadFxTemplate", &Kivo::StrikeWeapon::enemyDeadFxTemplate);
}

MEADOWRAID_TYPE(Kivo::MeleeWeapon, "MeleeWeapon") {
    type.inherits<Kivo::StrikeWeapon>();
}
