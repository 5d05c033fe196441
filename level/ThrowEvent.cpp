/*
 * Registers a relay through which an animation clip raises an event wired in content.
 */
#include "level/ThrowEvent.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::ThrowEvent, "ThrowEvent") {
    type.field("Event", &Kivo::ThrowEvent::Event);
    type.operation("TriggerEvent", &Kivo::ThrowEvent::TriggerEvent);
}
