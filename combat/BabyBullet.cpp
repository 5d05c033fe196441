/*
 * Ages the shot every frame and settles its contacts in the trigger callback. The position noted
 * at creation and the running age are both used there: the age helps decide whether a wall counts,
 * the start gives the direction of the push.
 */
#include "combat/BabyBullet.h"

#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace Kivo {

void BabyBullet::onCreate() {
    startPos = transform().position();
}

void BabyBullet::onFrame() {
    lifeTime += platform::Time::frameTime();
}

// Ground is matched by collider identity, and without a level only the layer rule is left. A shot
// aged 0.15 s passes layer 17; at 0.2 s it strikes unless ignoreBlock is set.
bool BabyBullet::Passes(const platform::Collider& other) const {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Kivo::Level* level = gameplay ? gameplay->Level() : nullptr;
    const Kivo::Field* field = level ? level->Field() : nullptr;
    if (field && static_cast<const platform::Collider*>(field->GroundCollider()) == &other) return true;
    return other.object().layer() == BlockLayer && (ignoreBlock || lifeTime < BlockGraceSeconds);
}

void BabyBullet::onTriggerEnter(platform::Collider& other) {
    platform::log::warning("shot: " + other.object().name());
    if (Passes(other)) return;
    if (IDamage* damageable = other.getComponent<IDamage>()) {
        const platform::Vec3 push = (other.transform().position() - startPos).normalized();
        // The attacker handed over is the shot's own transform, and it is set before TakeDamage
        // runs.
        damageable->SetAttacker(&transform());
        damageable->TakeDamage(DamageInfo(DamageType::Normal, push, ShotDamage));
    }
    if (deactive) object().setActive(false);
    platform::Object* hit = fx.get();
    if (!hit) return;
    hit->setActive(true);
    // Moved out from under the shot, the effect neither vanishes nor flies on with it.
    if (Gameplay* gameplay = Gameplay::Instance.get()) hit->transform().setParent(&gameplay->transform(), true);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::BabyBullet, "BabyBullet") {
    type.inherits<Kivo::BabyProjectile>();
    type.field("fx", &Kivo::BabyBullet::fx);
    type.field("deactive", &Kivo::BabyBullet::deactive);
    type.field("ignoreCollisionGround", &Kivo::BabyBullet::ignoreCollisionGround);
    type.field("ignoreBlock", &Kivo::BabyBullet::ignoreBlock);
}
