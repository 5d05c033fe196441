/*
 * Registers one ignored pair with the physics for each listed collider, once, at creation.
 * Colliders added to the list later are not picked up.
 */
#include "level/FixPhysicDoor.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"

namespace Kivo {

void FixPhysicDoor::onCreate() {
    platform::Collider* own = thisCollider.get();
    if (!own) return;
    // Unset entries are skipped, so a gap in the list does no harm.
    for (const platform::Ref<platform::Collider>& other : ignoreColliders)
        if (other) platform::Physics::ignoreCollision(*own, *other);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::FixPhysicDoor, "FixPhysicDoor") {
    type.field("thisCollider", &Kivo::FixPhysicDoor::thisCollider);
    type.field("ignoreColliders", &Kivo::FixPhysicDoor::ignoreColliders);
}
