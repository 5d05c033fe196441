/*
 * Fires a volley of three bullets for a single round. DoShoot picks the spread, spawns the bullets
 * together at the muzzle and launches them one after another with delayed calls. Attack, inherited
 * from GunWeapon, still handles the count and the first delay.
 */
#include "combat/MachineGun.h"

#include "combat/BabyProjectile.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tween.h"

namespace Kivo {

std::array<float, MachineGun::VolleySize> MachineGun::VolleyAngles(int side, bool otherSide) {
    const float s = static_cast<float>(side);
    // With side 1 the angles are 0, one step and two steps, or 0, one step and minus one step with
    // otherSide; side -1 mirrors both.
    return {0.0f, SpreadStep * s, otherSide ? -SpreadStep * s : 2.0f * SpreadStep * s};
}

// Each bullet aims at where the enemy stood when the volley began, from wherever the bullet is when its
// turn comes, in full 3D.
void MachineGun::DoShoot(platform::Object* enemy, DamageType damageType) {
    ShowImpactFx(true);
    const int side = platform::Random::range(0, 2) == 0 ? 1 : -1;
    const bool otherSide = platform::Random::range(0, 2) == 1;
    const std::array<float, VolleySize> angles = VolleyAngles(side, otherSide);
    const platform::Vec3 target = enemy ? enemy->transform().position() : transform().position();
    for (int i = 0; i < VolleySize; ++i) {
        BabyProjectile* bullet = SpawnBullet(damageType);
        if (!bullet) continue;
        const platform::Ref<BabyProjectile> shot(bullet);
        const platform::Quat turn = platform::Quat::angleAxis(angles[static_cast<std::size_t>(i)], platform::Vec3::up());
        // Copied, so a launch still works when the gun is gone by then; the call is linked to the
        // bullet instead.
        const float speed = bulletSpeed;
        platform::tween::delayedCall(
            timePerBulletInShoot * static_cast<float>(i),
            [shot, turn, target, speed] {
                BabyProjectile* flying = shot.get();
                platform::RigidBody* body = flying ? flying->getComponent<platform::RigidBody>() : nullptr;
                if (!body) return;
                // Height counts here: at angle 0 an offset of (0, 3, 4) at speed 10 gives (0, 6,
                // 8).
                body->setVelocity((turn * (target - flying->transform().position())).normalized() * speed);
            },
            true)
            .link(shot);
    }
    // Raised once per volley, matching the one round spent.
    OnAmountChanged.raise(this);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::MachineGun, "MachineGun") {
    type.inherits<Kivo::GunWeapon>();
    type.field("timePerBulletInShoot", &Kivo::MachineGun::timePerBulletInShoot);
}
