/*
 * Hits a damageable on the touching collider once per entry, as a Normal hit of 10000 with an
 * upward vector.
 */
#include "level/SpikeDamage.h"

#include "level/DamageInfo.h"
#include "level/IDamage.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace Kivo {

void SpikeDamage::onTriggerEnter(platform::Collider& other) {
    if (IDamage* victim = other.getComponent<IDamage>())
        victim->TakeDamage(DamageInfo(DamageType::Normal, platform::Vec3::up(), Damage));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SpikeDamage, "SpikeDamage") {}
