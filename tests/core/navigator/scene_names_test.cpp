/*
 * Checks the translation between screen ids and scene names in both directions, without an engine
 * or navigator. Ids with no screen share one fallback name and unknown names fall back to END, so
 * the two fallbacks do not form a round trip for other values.
 */
#include <gtest/gtest.h>

#include "core/SceneNames.h"

namespace {

using Kivo::SceneID;
using Kivo::SceneNames;

TEST(SceneNamesTest, IdsWithoutAScreenNameTheInvalidScene) {
    // Values are cast from int so that negative and very large ids can be passed as well; they
    // must give the fallback name too.
    for (int value : {0, 17, -1, -100, 18, 1000}) {
        EXPECT_EQ(SceneNames::GetSceneName(static_cast<SceneID>(value)), "InvalidScene") << value;
    }
    EXPECT_EQ(Kivo::ExtentionHelpers::GetName(SceneID::END), SceneNames::INVALID_SCENE);
}

TEST(SceneNamesTest, EveryScreenIsNamedAfterItsEnumeratorAndTheNameLeadsBack) {
    const std::pair<SceneID, const char*> table[] = {
        {SceneID::Home, "Home"},
        {SceneID::Gameplay, "Gameplay"},
        {SceneID::ShopSkillsPopup, "ShopSkillsPopup"},
        {SceneID::Shop2, "Shop2"},
        {SceneID::LosePopup, "LosePopup"},
        {SceneID::LosePopup4, "LosePopup4"},
        {SceneID::LosePopupFree, "LosePopupFree"},
        {SceneID::Reward, "Reward"},
        {SceneID::ChestRoom, "ChestRoom"},
        {SceneID::SkinReward, "SkinReward"},
        {SceneID::Gacha, "Gacha"},
        {SceneID::RewardSkill, "RewardSkill"},
        {SceneID::WeaponReward, "WeaponReward"},
        {SceneID::BonusLevelPopup, "BonusLevelPopup"},
        {SceneID::LosePopupC, "LosePopupC"},
        {SceneID::Settings, "Settings"},
    };
    // Checking both directions per row catches two ids that share a name.
    for (const auto& [id, name] : table) {
        EXPECT_EQ(SceneNames::GetSceneName(id), name);
        EXPECT_EQ(SceneNames::GetSceneID(name), id);
    }
}

TEST(SceneNamesTest, ANameOutsideTheTableGivesEnd) {
    // Matching is exact: "home" fails on case and "Home " on its trailing space.
    for (const char* name : {"", "InvalidScene", "home", "Home ", "END"}) {
        EXPECT_EQ(SceneNames::GetSceneID(name), SceneID::END) << '"' << name << '"';
    }
    // The first scene's entry is in the table, though no id hands it out.
    EXPECT_EQ(SceneNames::GetSceneID("GameManager"), SceneID::GameManager);
}

}  // namespace
