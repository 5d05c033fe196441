/*
 * Looks the rigid body up once, at creation; Rib() is null before that or when the spear has none.
 */
#include "combat/Spear.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {

void Spear::onCreate() {
    rib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Spear, "Spear") {
    type.field("speed", &Kivo::Spear::speed);
}
