/*
 * Registers ForceScale with its single editor-set field; the component has no behaviour.
 */
#include "combat/ForceScale.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::ForceScale, "ForceScale") {
    type.field("Scale", &Kivo::ForceScale::Scale);
}
