#pragma once
// The guns a gun rune hands out: three shots, each leaving 0.2 s of game time after the attack (so slow
// motion stretches the wait) from a routine on the gun itself, which a new weapon in the hand drops. The
// shot that empties the gun hands every baby of the level the profile's weapon again.
//
// The pistol and the laser gun fire one bullet at the target; the machine gun fires a volley of three.

#include <string>

#include "combat/Weapon.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class BabyProjectile;

class GunWeapon : public Weapon {
public:
    static constexpr float ShotDelay = 0.2f;

    bool IsRanged() const override { return true; }
    int M_Amount() const override { return numberBullet; }
    void onDestroy() override;
    void Reload() override;
    // One unit of ammunition at once; the shot follows.
    void Attack(Baby* owner, platform::Object* enemy, DamageType damageType) override;
    void StopAttackDamage() override;
    virtual void DoShoot(platform::Object* enemy, DamageType damageType);
    // Sends the bullet flat along the ground at the enemy.
    virtual void ShootOrbit(BabyProjectile* bullet, platform::Object* enemy, float speed);

    // Editor-set.
    platform::Ref<BabyProjectile> bulletTemplate;
    platform::Ref<platform::Transform> bulletSpawnPos;  // the muzzle
    platform::Ref<platform::Object> impactFx;           // the muzzle flash
    float bulletSpeed = 10.0f;
    int numberBullet = 3;
    std::string soundFxName = "rune_gunshot";

protected:
    // A new bullet at the muzzle under the level driver, carrying the attack's damage type.
    BabyProjectile* SpawnBullet(DamageType damageType) const;
    void ShowImpactFx(bool shown) const;

    platform::TweenHandle attackTween;  // never filled
};

class PistolGun : public GunWeapon {};

class LaserGun : public GunWeapon {};

}  // namespace Kivo
