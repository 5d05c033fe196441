#pragma once
// The bomb rune's weapon: three bombs thrown in an arc 0.2 s of real time after the attack (slow motion
// does not stretch the wait). A bomb is counted when the attack starts, so a throw cancelled meanwhile
// is lost; once the last bomb is gone, thrown or lost, every baby of the level gets the profile's weapon
// back.

#include "combat/Weapon.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class BabyProjectile;

class BombWeapon : public Weapon {
public:
    static constexpr float ThrowDelay = 0.2f;
    static constexpr float ThrowSeconds = 0.5f;

    bool IsRanged() const override { return true; }
    int M_Amount() const override { return numberBullet; }
    void onDestroy() override;
    void Reload() override;
    // Nothing without bombs.
    void Attack(Baby* owner, platform::Object* enemy, DamageType damageType) override;
    void StopAttackDamage() override;
    void DoShoot(Baby* owner, platform::Object* enemy, DamageType damageType);

    // Editor-set.
    platform::Ref<BabyProjectile> bulletTemplate;  // a BombBullet
    platform::Ref<platform::Transform> bulletSpawnPos;
    platform::Ref<platform::Object> impactFx;
    int numberBullet = 3;
    float power = 6.0f;  // how high the throw goes

private:
    platform::TweenHandle attackTween;  // the pending throw
};

}  // namespace Kivo
