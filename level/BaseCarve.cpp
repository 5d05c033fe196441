/*
 * Registers the carving base type with its editor-set flag for assets.
 */
#include "level/BaseCarve.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::BaseCarve, "BaseCarve") {
    type.field("disableAfterCarve", &Kivo::BaseCarve::disableAfterCarve);
}
