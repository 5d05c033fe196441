/*
 * Registers SkinData and its fields by name with the type registry; the strings are separate from
 * the C++ members, so renaming a member does not by itself rename the registered field.
 */
#include "screens/SkinData.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::SkinData, "SkinData") {
    type.field("Locked", &Kivo::SkinData::Locked);
    type.field("Color", &Kivo::SkinData::Color);
    type.field("BodyTexture", &Kivo::SkinData::BodyTexture);
    type.field("HandTexture", &Kivo::SkinData::HandTexture);
    type.field("ItemName", &Kivo::SkinData::ItemName);
    type.field("DeadFx", &Kivo::SkinData::DeadFx);
    type.field("DefaultSkin", &Kivo::SkinData::DefaultSkin);
    type.field("BodyTextureTest", &Kivo::SkinData::BodyTextureTest);
    type.field("HandTextureTest", &Kivo::SkinData::HandTextureTest);
    type.field("ColorTest", &Kivo::SkinData::ColorTest);
}
