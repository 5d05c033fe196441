/*
 * Only registers the pad's three fields for loading; no behaviour is defined here.
 */
#include "level/Portal.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::Portal, "Portal") {
    type.field("type", &Kivo::Portal::type);
    type.field("pOut", &Kivo::Portal::pOut);
    type.field("pointPortal", &Kivo::Portal::pointPortal);
}
