/*
 * Passes each trigger entry on twice: first to code listeners, with the collider, then to the
 * calls wired in content, without it.
 */
#include "level/TriggerComponent.h"

#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void TriggerComponent::onTriggerEnter(platform::Collider& other) {
    TriggerEvent.raise(&other);
    TriggerEventCalls.raise();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TriggerComponent, "TriggerComponent") {
    type.field("TriggerEvent", &Kivo::TriggerComponent::TriggerEventCalls);
}
