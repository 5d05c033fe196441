/*
 * Registers a grass look's two fields by name, so that editor-set values can reach them.
 */
#include "level/GrassSkin.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"

MEADOWRAID_TYPE(Kivo::GrassSkin, "GrassSkin") {
    type.field("unitSkins", &Kivo::GrassSkin::unitSkins);
    type.field("material", &Kivo::GrassSkin::material);
}
