/*
 * Fires one projectile per attack and steers it. Attack delays DoShoot by ShotDelay through
 * attackTween; DoShoot spawns the bullet, gives it the damage type and hands it to the virtual
 * ShootOrbit, where a subclass chooses the flight. The base sets a straight velocity, while
 * BoomerangWeapon runs a routine on the level driver that moves the blade and destroys it at the
 * end. The flash goes on with the shot and is put out by Reload.
 */
#include "combat/RangeWeapon.h"

#include <cmath>
#include <numbers>

#include "combat/BabyProjectile.h"
#include "core/Config.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/routine/Wait.h"
#include "platform/time/Time.h"

namespace Kivo {
namespace {

constexpr const char* kThrowSound = "fx05";

// Height is dropped before normalizing, so a higher or lower target does not change the speed over
// the ground.
platform::Vec3 FlatDirection(platform::Vec3 from, platform::Vec3 to) {
    platform::Vec3 flat = to - from;
    flat.y = 0;
    return flat.normalized();
}

}  // namespace

void RangeWeapon::onDestroy() {
    attackTween.kill();
}

void RangeWeapon::Reload() {
    if (platform::Object* flash = impactFx.get()) flash->setActive(false);
}

void RangeWeapon::StopAttackDamage() {
    attackTween.kill();
}

void RangeWeapon::Attack(Baby* /*owner*/, platform::Object* enemy, DamageType damageType) {
    // One handle holds the pending shot, so an attack within the delay replaces the earlier shot
    // instead of adding one.
    attackTween.kill();
    Gameplay* gameplay = Gameplay::Instance.get();
    const Config* config = Config::Instance();
    if (gameplay && config && config->AttackAnimation() && gameplay->IsLastEnemy(enemy, 1))
        gameplay->SlowMotion([] {});
    const platform::Ref<RangeWeapon> self(this);
    const platform::Ref<platform::Object> target(enemy);
    attackTween = platform::tween::delayedCall(
        ShotDelay,
        [self, target, damageType] {
            // The weapon is looked up again, as it may be gone when the delay ends.
            RangeWeapon* weapon = self.get();
            if (!weapon) return;
            weapon->DoShoot(target.get(), damageType);
            if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(kThrowSound, 1.0f);
        },
        true);
    attackTween.link(self);
}

void RangeWeapon::DoShoot(platform::Object* enemy, DamageType damageType) {
    if (platform::Object* flash = impactFx.get()) flash->setActive(true);
    Gameplay* gameplay = Gameplay::Instance.get();
    platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
    const platform::Vec3 at = bulletSpawnPos ? bulletSpawnPos->position() : transform().position();
    BabyProjectile* bullet = platform::instantiate(bulletTemplate, at, platform::Quat::identity(), parent);
    if (!bullet) return;
    bullet->object().setActive(true);
    bullet->SetDamageType(damageType);
    ShootOrbit(bullet, enemy, bulletSpeed);
}

void RangeWeapon::ShootOrbit(BabyProjectile* bullet, platform::Object* enemy, float /*speed*/) {
    platform::RigidBody* body = bullet ? bullet->getComponent<platform::RigidBody>() : nullptr;
    if (!body || !enemy) return;
    // The velocity is set once, so the bullet does not follow an enemy that moves afterwards. The
    // member bulletSpeed counts here, not the argument.
    body->setVelocity(FlatDirection(bullet->transform().position(), enemy->transform().position()) * bulletSpeed);
}

// The angle runs from -90 to 270 degrees over the flight. With distance 6 and time 1, the offset
// from the hand as (right, ahead) is (0, 0) at 0 s, (0.2, 3) at 0.25 s, (0, 6) at 0.5 s and (-0.2,
// 3) at 0.75 s. The time must not be zero; Fly keeps to this, as its loop does not run then.
platform::Vec3 BoomerangWeapon::FlightPoint(platform::Vec3 hand, platform::Vec3 dir, float distance, float timer,
                                            float time) {
    const float halfDist = distance / 2.0f;
    const float a = timer * 2.0f * std::numbers::pi_v<float> / time - std::numbers::pi_v<float> / 2.0f;
    const platform::Quat q = platform::Quat::lookRotation(dir);
    return hand + q * platform::Vec3{Width * std::cos(a), 0.0f, halfDist * std::sin(a) + halfDist};
}

// The path starts at the weapon, while direction and distance are measured over the ground from
// the bullet's spawn point to the enemy.
void BoomerangWeapon::ShootOrbit(BabyProjectile* bullet, platform::Object* enemy, float /*speed*/) {
    Gameplay* gameplay = Gameplay::Instance.get();
    if (!bullet || !enemy || !gameplay) return;
    const platform::Vec3 from = bullet->transform().position();
    const platform::Vec3 to = enemy->transform().position();
    const float distance = platform::Vec3{to.x - from.x, 0.0f, to.z - from.z}.magnitude();
    gameplay->startRoutine(Fly(platform::Ref<BabyProjectile>(bullet), transform().position(), FlatDirection(from, to),
                               distance, flyTime));
}

platform::Routine BoomerangWeapon::Fly(platform::Ref<BabyProjectile> bullet, platform::Vec3 hand, platform::Vec3 dir,
                                       float distance, float time) {
    platform::RigidBody* body = bullet ? bullet->getComponent<platform::RigidBody>() : nullptr;
    if (!body) co_return;
    body->addTorque({0.0f, SpinTorque, 0.0f});
    for (float timer = 0; timer < time; timer += platform::Time::frameTime()) {
        // Looked up again after the wait, since the blade can be destroyed in mid-flight.
        body = bullet ? bullet->getComponent<platform::RigidBody>() : nullptr;
        if (!body) co_return;
        body->movePosition(FlightPoint(hand, dir, distance, timer, time));
        co_await platform::wait::nextFrame();
    }
    body = bullet ? bullet->getComponent<platform::RigidBody>() : nullptr;
    if (!body) co_return;
    // The loop stops short of the full time, so the return to the hand is finished here, with spin
    // and speed cleared.
    body->setAngularVelocity(platform::Vec3::zero());
    body->setVelocity(platform::Vec3::zero());
    bullet->transform().setRotation(platform::Quat::identity());
    body->movePosition(hand);
    platform::destroy(&bullet->object());
}

// The star hides at once, so it has left the hand 0.2 s before the bullet appears.
void Shuriken::Attack(Baby* owner, platform::Object* enemy, DamageType damageType) {
    RangeWeapon::Attack(owner, enemy, damageType);
    if (platform::Object* star = model.get()) star->setActive(false);
}

void Shuriken::Reload() {
    RangeWeapon::Reload();
    if (platform::Object* star = model.get()) star->setActive(true);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RangeWeapon, "RangeWeapon") {
    type.inherits<Kivo::Weapon>();
    type.field("bulletTemplate", &Kivo::RangeWeapon::bulletTemplate);
    type.field("bulletSpawnPos", &Kivo::RangeWeapon::bulletSpawnPos);
    type.field("impactFx", &Kivo::RangeWeapon::impactFx);
    type.field("bulletSpeed", &Kivo::RangeWeapon::bulletSpeed);
}

MEADOWRAID_TYPE(Kivo::BoomerangWeapon, "BoomerangWeapon") {
    type.inherits<Kivo::RangeWeapon>();
    type.field("flyTime", &Kivo::BoomerangWeapon::flyTime);
}

MEADOWRAID_TYPE(Kivo::Shuriken, "Shuriken") {
    type.inherits<Kivo::RangeWeapon>();
}

MEADOWRAID_TYPE(Kivo::ElectricGunWeapon, "ElectricGunWeapon") {
    type.inherits<Kivo::RangeWeapon>();
}
