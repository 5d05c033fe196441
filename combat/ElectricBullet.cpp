/*
 * Resolves what an electric bullet touches: onTriggerEnter deals the damage, lets ReleaseSparks
 * spawn the fan, and destroys the bullet once it has hurt something. Sparks are ElectricBullets
 * too and run through the same trigger code, with only the child flag telling them apart.
 */
#include "combat/ElectricBullet.h"

#include "core/ExtensionMethods.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {

void ElectricBullet::onCreate() {
    // The list is static, so each new bullet, sparks included, empties it for all of them.
    targets.clear();
    rib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
    // Kept so that the push points away from where the bullet began.
    startPos = transform().position();
}

void ElectricBullet::onTriggerEnter(platform::Collider& other) {
    if (IDamage* damageable = other.getComponent<IDamage>()) {
        const platform::Vec3 push = (other.transform().position() - startPos).normalized();
        damageable->TakeDamage(DamageInfo(DamageType::Electric, push, ShockDamage));
        targets.emplace_back(&other.object());
        damaged = true;
    }
    if (!child) ReleaseSparks(other.transform().position());
    if (damaged) platform::destroy(&object());
}

void ElectricBullet::ReleaseSparks(platform::Vec3 at) {
    platform::Vec3 d = platform::Random::insideUnitSphere();
    // Flattens the random direction so the fan lies level; the sparks then leave at 0, 72, 144,
    // 216 and 288 degrees from it.
    d.y = 0;
    d = d.normalized();
    Gameplay* gameplay = Gameplay::Instance.get();
    platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
    for (int i = 0; i < SparkCount; ++i) {
        ElectricBullet* spark = platform::instantiate(childBullet, at, platform::Quat::identity(), parent);
        if (!spark) return;
        spark->object().setActive(true);
        spark->SetDamageType(DamageType());
        // This flag stops a chain: without it, a spark's own hit would release five more.
        spark->child = true;
        const platform::Vec3 direction =
            platform::Quat::angleAxis(SparkStep * static_cast<float>(i), platform::Vec3::up()) * d;
        if (platform::RigidBody* body = spark->getComponent<platform::RigidBody>()) body->setVelocity(direction * speed);
        const platform::Ref<platform::Object> shown(&spark->object());
        // Time running out only hides the spark. The Ref is tested because a hit may have
        // destroyed it first.
        ExtensionMethods::DelayRoutine(*spark, childLifeTime, [shown] {
            if (platform::Object* gone = shown.get()) gone->setActive(false);
        });
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ElectricBullet, "ElectricBullet") {
    type.inherits<Kivo::BabyProjectile>();
    type.field("childLifeTime", &Kivo::ElectricBullet::childLifeTime);
    type.field("attackLayers", &Kivo::ElectricBullet::attackLayers);
    type.field("speed", &Kivo::ElectricBullet::speed);
    type.field("childBullet", &Kivo::ElectricBullet::childBullet);
}
