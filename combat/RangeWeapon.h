#pragma once
// The thrown and shot weapons of the shop, with no ammunition count: each attack fires one projectile
// 0.2 s of real time later (slow motion does not stretch it), and a new attack or a cancel drops a shot
// still pending.
//
// BoomerangWeapon flies its blade out to the target and back along a thin ellipse; Shuriken's star
// leaves the hand until the next reload; ElectricGunWeapon's bullet template makes it electric.

#include "combat/Weapon.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class BabyProjectile;

class RangeWeapon : public Weapon {
public:
    static constexpr float ShotDelay = 0.2f;

    bool IsRanged() const override { return true; }
    void onDestroy() override;
    void Reload() override;
    void Attack(Baby* owner, platform::Object* enemy, DamageType damageType) override;
    void StopAttackDamage() override;
    // Sends the projectile flat along the ground at the enemy.
    virtual void ShootOrbit(BabyProjectile* bullet, platform::Object* enemy, float speed);
    void DoShoot(platform::Object* enemy, DamageType damageType);

    // Editor-set.
    platform::Ref<BabyProjectile> bulletTemplate;
    platform::Ref<platform::Transform> bulletSpawnPos;  // the muzzle
    platform::Ref<platform::Object> impactFx;           // shown while shooting
    float bulletSpeed = 10.0f;

protected:
    platform::TweenHandle attackTween;  // the pending shot
};

class BoomerangWeapon : public RangeWeapon {
public:
    static constexpr float Width = 0.2f;
    static constexpr float SpinTorque = 400.0f;

    // Where the blade is `timer` seconds into a flight of `time` seconds from `hand`, out along `dir` to
    // `distance` and back: 0.2 to the right on the way out, 0.2 to the left on the way back.
    static platform::Vec3 FlightPoint(platform::Vec3 hand, platform::Vec3 dir, float distance, float timer,
                                      float time);

    void ShootOrbit(BabyProjectile* bullet, platform::Object* enemy, float speed) override;

    // Editor-set.
    float flyTime = 1.0f;  // seconds of one flight

private:
    // Holds only values: the weapon may leave the hand while its blade is still out.
    static platform::Routine Fly(platform::Ref<BabyProjectile> bullet, platform::Vec3 hand, platform::Vec3 dir,
                                 float distance, float time);
};

class Shuriken : public RangeWeapon {
public:
    // The star leaves the hand with the throw and is back at the next reload.
    void Reload() override;
    void Attack(Baby* owner, platform::Object* enemy, DamageType damageType) override;
};

class ElectricGunWeapon : public RangeWeapon {};

}  // namespace Kivo
