/*
 * Hands one armour piece per call to physics, working backwards through the list.
 */
#include "combat/Armor.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {

void Armor::Drop() {
    if (armors.empty()) return;
    platform::Object* last = armors.back().get();
    platform::RigidBody* body = last ? last->getComponent<platform::RigidBody>() : nullptr;
    if (!body) return;
    // The entry is removed only after its body is loose, so an early return leaves the list
    // unchanged.
    body->setKinematic(false);
    armors.pop_back();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Armor, "Armor") {
    type.field("armors", &Kivo::Armor::armors);
    type.operation("Drop", &Kivo::Armor::Drop);
}
