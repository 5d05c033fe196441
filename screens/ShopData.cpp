/*
 * Registers the catalogue's types and field names for the asset loader, with the shared entry
 * fields declared once on ShopItemData.
 */
#include "screens/ShopData.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::ShopItemData, "ShopItemData") {
    type.field("id", &Kivo::ShopItemData::id);
    type.field("image", &Kivo::ShopItemData::image);
    type.field("price", &Kivo::ShopItemData::price);
}

MEADOWRAID_TYPE(Kivo::CharacterSkin, "CharacterSkin") {
    // Brings in id, image and price; without it the skin type would register no fields.
    type.inherits<Kivo::ShopItemData>();
}

MEADOWRAID_TYPE(Kivo::WeaponSkin, "WeaponSkin") {
    type.inherits<Kivo::ShopItemData>();
}

MEADOWRAID_TYPE(Kivo::ShopData, "ShopData") {
    type.field("characterSkins", &Kivo::ShopData::characterSkins);
    type.field("weaponSkins", &Kivo::ShopData::weaponSkins);
}
