/*
 * Turns the first collision with an object tagged Block into a single impulse on the door's own
 * rigid body, which is looked up once at creation.
 */
#include "level/ForceDoor.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {

void ForceDoor::onCreate() {
    rib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
}

void ForceDoor::onCollisionEnter(const platform::Collision& collision) {
    if (collision.object().tag() == "Block") Force();
}

void ForceDoor::Force() {
    if (triggered) return;
    // Set before the body is checked, so a door without a rigid body also uses up its one turn and
    // later hits do nothing.
    triggered = true;
    // The direction is normalized, so its length in the editor does not matter and forceAmount
    // alone sets the strength.
    if (platform::RigidBody* body = rib.get())
        body->addForceAtPosition(forceDirection.normalized() * forceAmount,
                                 transform().position() + localForcePosition, platform::ForceMode::Impulse);
    platform::log::info("Collision Door");
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ForceDoor, "ForceDoor") {
    type.field("forceDirection", &Kivo::ForceDoor::forceDirection);
    type.field("localForcePosition", &Kivo::ForceDoor::localForcePosition);
    type.field("forceAmount", &Kivo::ForceDoor::forceAmount);
    type.field("delay", &Kivo::ForceDoor::delay);
}
