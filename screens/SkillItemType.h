#pragma once
// The kinds of reward skill. The save file keeps them as these integers, so the values never change.

#include "platform/assets/EnumNames.h"

namespace Kivo {

enum class SkillItemType {
    BonusBaby1 = 0,
    BonusBaby2 = 1,
    BonusGem = 2,
    BonusSpeed = 3,
    Armor1 = 4,
    Armor2 = 5,
    MiniImposter = 6,
    RangedWeapon1 = 7,
    RangedWeapon2 = 8,
    RangedWeapon3 = 9,
    RangedWeapon4 = 10,
};

MEADOWRAID_ENUM(SkillItemType, {"BonusBaby1", SkillItemType::BonusBaby1}, {"BonusBaby2", SkillItemType::BonusBaby2},
                {"BonusGem", SkillItemType::BonusGem}, {"BonusSpeed", SkillItemType::BonusSpeed},
                {"Armor1", SkillItemType::Armor1}, {"Armor2", SkillItemType::Armor2},
                {"MiniImposter", SkillItemType::MiniImposter}, {"RangedWeapon1", SkillItemType::RangedWeapon1},
                {"RangedWeapon2", SkillItemType::RangedWeapon2}, {"RangedWeapon3", SkillItemType::RangedWeapon3},
                {"RangedWeapon4", SkillItemType::RangedWeapon4})

}  // namespace Kivo
