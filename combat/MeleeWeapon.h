#pragma once
// The close-combat weapons. Both strike only while no enemy is attacking their owner, push the owner
// forward during the first moments of the swing, and deal exactly one point a short delay after the
// attack starts, with an impact effect at the target and a death effect on the corpse of a killing blow.
//
// MeleeWeapon is the ordinary hand weapon: its hit carries the attack's damage type (a strike out of
// hiding deals Stealth, out of water WaterStealth) and comes 0.3 s of game time later from a routine of
// the level driver, so it lands even when the weapon is replaced meanwhile. The giant's kick is
// DragonKickWeapon.

#include "combat/Weapon.h"
#include "platform/math/Vec3.h"
#include "platform/tween/Tween.h"

namespace Kivo {

class IDamage;

// What both close-combat weapons share: the swing's state, the push and the hit's effects.
class StrikeWeapon : public Weapon {
public:
    static constexpr float SwingSpeed = 1.7f;
    static constexpr int StrikeDamage = 1;

    void onFrame() override;
    void onDestroy() override;
    void Reload() override {}
    void StopAttackDamage() override;
    // Not while an enemy is attacking the owner.
    bool CanAttack(Baby* owner) override;
    bool Swinging() const { return attacking; }

    // Editor-set.
    platform::Ref<platform::Object> impactFxTemplate;
    platform::Ref<platform::Object> enemyDeadFxTemplate;

protected:
    // The target's damage interface, or null when it has none or is gone; marks the owner as its attacker,
    // puts the owner in its attack and starts the swing.
    IDamage* BeginSwing(Baby* owner, platform::Object* enemy);
    // The impact at the target, and the death effect on the corpse when this hit kills.
    static void ShowHitEffects(platform::Object* target, const platform::Ref<platform::Object>& impactFx,
                               const platform::Ref<platform::Object>& deadFx);
    static void ShakeCamera(float strength);
    static void HitFeedback();
    void EndSwing() { attacking = false; }

    platform::TweenHandle attackTween;
    platform::TweenHandle slowTween;  // never filled

private:
    bool attacking = false;
};

class MeleeWeapon : public StrikeWeapon {
public:
    static constexpr float HitDelay = 0.3f;

    bool IsMelee() const override { return true; }
    void Attack(Baby* owner, platform::Object* enemy, DamageType damageType) override;
};

}  // namespace Kivo
