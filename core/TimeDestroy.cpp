/*
 * Registers the component and its one editor-set field; the behaviour is inline in the header.
 */
#include "core/TimeDestroy.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::TimeDestroy, "TimeDestroy") {
    type.field("Duration", &Kivo::TimeDestroy::Duration);
}
