/*
 * Registers the weapon record and the catalogue, binding their members to the field names under
 * which their data is stored.
 */
#include "combat/WeaponData.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

MEADOWRAID_TYPE(Kivo::WeaponData, "WeaponData") {
    type.field("Icon", &Kivo::WeaponData::Icon);
    type.field("AttackClip", &Kivo::WeaponData::AttackClip);
    type.field("Animator", &Kivo::WeaponData::Animator);
}

MEADOWRAID_TYPE(Kivo::WeaponList, "WeaponList") {
    type.field("weapons", &Kivo::WeaponList::weapons);
}
