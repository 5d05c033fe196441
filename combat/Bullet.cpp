/*
 * Moves a bullet by physics alone: Init sets its pose and velocity once, and no per-frame code
 * follows. The remembered start position later gives the direction of the hit. On the first
 * trigger contact the bullet deals its damage, reports a kill if there was one, shows its impact
 * and destroys its object, in that order.
 */
#include "combat/Bullet.h"

#include "combat/CannonDamage.h"
#include "core/SoundManager.h"
#include "level/DamageInfo.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {

void Bullet::onCreate() {
    // A body assigned in the editor wins; otherwise the one on this object is used.
    if (!rib) rib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
    cannonDamage = platform::Ref<Kivo::CannonDamage>(getComponentInChildren<Kivo::CannonDamage>(true));
}

void Bullet::onStart() {
    startPos = transform().position();
}

void Bullet::Init(platform::Vec3 position, platform::Vec3 direction) {
    transform().setPositionAndRotation(position, platform::Quat::lookRotation(direction));
    // Also the start of the flight for a hit in the very first step, before the first frame.
    startPos = position;
    // Normalized, so the length of the direction does not change the speed: (0, 0, 3) at speed 5
    // flies at (0, 0, 5).
    if (rib) rib->setVelocity(direction.normalized() * speed);
    if (Gameplay* gameplay = Gameplay::Instance.get()) transform().setParent(&gameplay->transform(), true);
}

void Bullet::onTriggerEnter(platform::Collider& other) {
    // A bullet touching two colliders in one step bursts once.
    if (burst) return;
    burst = true;
    if (IDamage* target = DamageableOn(other.object())) {
        // Points from the start of the flight to the target's position, not along the velocity, so
        // an off-centre touch gives a slightly different direction from the flight.
        const platform::Vec3 direction = (other.transform().position() - startPos).normalized();
        // TakeDamage returns the health left, so 0 or less means this hit left the target dead.
        if (target->TakeDamage(DamageInfo(DamageType::Normal, direction, 1)) <= 0) LogKillEvent(killEvent);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(explodeSound, 1);
    ShowImpact();
    // Comes last because ShowImpact still reads the bullet's position.
    platform::destroy(&object());
}

void Bullet::ShowImpact() const {
    FxController* fx = FxController::Instance.get();
    if (!fx) return;
    const platform::Vec3 at = transform().position();
    // The second flag counts only together with the first; magic2 alone gives the plain effect.
    if (magic && magic2)
        fx->ShowBulletImpactMagic2(at);
    else if (magic)
        fx->ShowBulletImpactMagic1(at);
    else
        fx->ShowBulletFx(at);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Bullet, "Bullet") {
    type.field("speed", &Kivo::Bullet::speed);
    type.field("damage", &Kivo::Bullet::damage);
    type.field("magic", &Kivo::Bullet::magic);
    type.field("magic2", &Kivo::Bullet::magic2);
    type.field("rib", &Kivo::Bullet::rib);
    type.field("explodeSound", &Kivo::Bullet::explodeSound);
}
