#pragma once
// The scene name of each screen, and back. Ids outside Home..Settings (the first scene, END, anything
// negative or larger) have no scene and name "InvalidScene", which no scene file carries.

#include <array>
#include <string>
#include <string_view>

#include "core/SceneID.h"

namespace Kivo {

class SceneNames {
public:
    static constexpr std::string_view INVALID_SCENE = "InvalidScene";

    // Indexed by SceneID value; entry 0 is never handed out.
    static constexpr std::array<std::string_view, 17> ScenesNameArray{
        "GameManager", "Home",          "Gameplay",        "ShopSkillsPopup", "Shop2",      "LosePopup",
        "LosePopup4",  "LosePopupFree", "Reward",          "ChestRoom",       "SkinReward", "Gacha",
        "RewardSkill", "WeaponReward",  "BonusLevelPopup", "LosePopupC",      "Settings"};

    static std::string GetSceneName(SceneID id);
    // The first id whose table entry is `name`; END when there is none.
    static SceneID GetSceneID(std::string_view name);
};

// GetSceneName in the form screens call on an id.
class ExtentionHelpers {
public:
    static std::string GetName(SceneID id) { return SceneNames::GetSceneName(id); }
};

}  // namespace Kivo
