/*
 * Registers a tuft shape's fields, the former mesh included, though Mesh() hands out meshNew
 * alone.
 */
#include "level/GrassUnitSkin.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Mesh.h"

MEADOWRAID_TYPE(Kivo::GrassUnitSkin, "GrassUnitSkin") {
    type.field("mesh", &Kivo::GrassUnitSkin::mesh);
    type.field("meshNew", &Kivo::GrassUnitSkin::meshNew);
    type.field("weight", &Kivo::GrassUnitSkin::weight);
}
