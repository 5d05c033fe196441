#pragma once
// The game's screens by number. Each number from Home to Settings is a scene of its own, named after its
// enumerator (SceneNames); GameManager is the first scene, which is never opened as a screen, and END
// stands for "the top visible scene" when closing.

#include <cstdint>

#include "platform/assets/EnumNames.h"

namespace Kivo {

enum class SceneID : std::int32_t {
    GameManager = 0,
    Home = 1,
    Gameplay = 2,
    ShopSkillsPopup = 3,
    Shop2 = 4,
    LosePopup = 5,
    LosePopup4 = 6,
    LosePopupFree = 7,
    Reward = 8,
    ChestRoom = 9,
    SkinReward = 10,
    Gacha = 11,
    RewardSkill = 12,
    WeaponReward = 13,
    BonusLevelPopup = 14,
    LosePopupC = 15,
    Settings = 16,
    END = 17,
};

MEADOWRAID_ENUM(SceneID, {"GameManager", SceneID::GameManager}, {"Home", SceneID::Home},
                {"Gameplay", SceneID::Gameplay}, {"ShopSkillsPopup", SceneID::ShopSkillsPopup},
                {"Shop2", SceneID::Shop2}, {"LosePopup", SceneID::LosePopup},
                {"LosePopup4", SceneID::LosePopup4}, {"LosePopupFree", SceneID::LosePopupFree},
                {"Reward", SceneID::Reward}, {"ChestRoom", SceneID::ChestRoom},
                {"SkinReward", SceneID::SkinReward}, {"Gacha", SceneID::Gacha},
                {"RewardSkill", SceneID::RewardSkill}, {"WeaponReward", SceneID::WeaponReward},
                {"BonusLevelPopup", SceneID::BonusLevelPopup}, {"LosePopupC", SceneID::LosePopupC},
                {"Settings", SceneID::Settings}, {"END", SceneID::END})

}  // namespace Kivo
