/*
 * Registers SelectBase with the type registry, listing no fields for it.
 */
#include "core/SelectBase.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::SelectBase, "SelectBase") {}
