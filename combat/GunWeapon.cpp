/*
 * Spends a round as the attack begins and fires it after a delay. Attack lowers the count and
 * queues the shot; DoShoot then shows the flash, spawns a bullet, sends it off through ShootOrbit
 * and reports the new amount. DoShoot and ShootOrbit are virtual, so a gun can change its shot and
 * keep the ammunition and timing of Attack.
 */
#include "combat/GunWeapon.h"

#include "combat/BabyProjectile.h"
#include "core/Config.h"
#include "core/ExtensionMethods.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {
namespace {

// The level's last enemy gets the slow motion as the attack begins.
void SlowForLastEnemy(const platform::Object* enemy) {
    Gameplay* gameplay = Gameplay::Instance.get();
    const Config* config = Config::Instance();
    // Slow motion also depends on the config's AttackAnimation setting; without a config or a
    // level driver the attack runs at normal speed.
    if (gameplay && config && config->AttackAnimation() && gameplay->IsLastEnemy(enemy, 1))
        gameplay->SlowMotion([] {});
}

}  // namespace

void GunWeapon::onDestroy() {
    attackTween.kill();
}

void GunWeapon::Reload() {
    ShowImpactFx(false);
    StopAttackDamage();
}

void GunWeapon::StopAttackDamage() {
    attackTween.kill();
}

void GunWeapon::Attack(Baby* /*owner*/, platform::Object* enemy, DamageType damageType) {
    --numberBullet;
    SlowForLastEnemy(enemy);
    const platform::Ref<GunWeapon> self(this);
    const platform::Ref<platform::Object> target(enemy);
    ExtensionMethods::DelayRoutine(*this, ShotDelay, [self, target, damageType] {
        // The gun or the enemy may be gone when the delay ends. Without the gun nothing happens;
        // without the enemy DoShoot still spawns a bullet, but ShootOrbit gives it no velocity.
        GunWeapon* gun = self.get();
        if (!gun) return;
        gun->DoShoot(target.get(), damageType);
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(gun->soundFxName, 1.0f);
        // The count is read as the shot leaves. Three spaced attacks from 3 rounds read 2, 1 and
        // 0, and the last one refreshes the weapons.
        if (gun->numberBullet != 0) return;
        if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->RefreshWeapon();
    });
}

void GunWeapon::DoShoot(platform::Object* enemy, DamageType damageType) {
    ShowImpactFx(true);
    if (BabyProjectile* bullet = SpawnBullet(damageType)) ShootOrbit(bullet, enemy, bulletSpeed);
    // Raised even when no bullet could be made, since Attack has already taken the round.
    OnAmountChanged.raise(this);
}

void GunWeapon::ShootOrbit(BabyProjectile* bullet, platform::Object* enemy, float /*speed*/) {
    if (!bullet || !enemy) return;
    platform::RigidBody* body = bullet->getComponent<platform::RigidBody>();
    if (!body) return;
    platform::Vec3 flat = enemy->transform().position() - bullet->transform().position();
    // Height is dropped before normalizing, so a slope can't slow the bullet over the ground: an
    // offset of (3, 5, 4) becomes (3, 0, 4), then (6, 0, 8) at speed 10.
    flat.y = 0;
    body->setVelocity(flat.normalized() * bulletSpeed);
}

BabyProjectile* GunWeapon::SpawnBullet(DamageType damageType) const {
    const Gameplay* gameplay = Gameplay::Instance.get();
    // Parented to the level driver rather than the gun, so the bullet doesn't move along with the
    // hand.
    platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
    const platform::Vec3 at = bulletSpawnPos ? bulletSpawnPos->position() : transform().position();
    BabyProjectile* bullet = platform::instantiate(bulletTemplate, at, platform::Quat::identity(), parent);
    if (!bullet) return nullptr;
    // Switched on here so that a template kept inactive still gives a visible bullet.
    bullet->object().setActive(true);
    bullet->SetDamageType(damageType);
    return bullet;
}

void GunWeapon::ShowImpactFx(bool shown) const {
    if (platform::Object* flash = impactFx.get()) flash->setActive(shown);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GunWeapon, "GunWeapon") {
    type.inherits<Kivo::Weapon>();
    type.field("bulletTemplate", &Kivo::GunWeapon::bulletTemplate);
    type.field("bulletSpawnPos", &Kivo::GunWeapon::bulletSpawnPos);
    type.field("impactFx", &Kivo::GunWeapon::impactFx);
    type.field("bulletSpeed", &Kivo::GunWeapon::bulletSpeed);
    type.field("numberBullet", &Kivo::GunWeapon::numberBullet);
    type.field("soundFxName", &Kivo::GunWeapon::soundFxName);
}

MEADOWRAID_TYPE(Kivo::PistolGun, "PistolGun") {
    type.inherits<Kivo::GunWeapon>();
}

MEADOWRAID_TYPE(Kivo::LaserGun, "LaserGun") {
    type.inherits<Kivo::GunWeapon>();
}
