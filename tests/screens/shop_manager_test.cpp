/*
 * Checks ShopManager's lookups over a small catalogue built in code, with no scene loaded. The
 * fixture puts ShopData and ShopManager on one object and joins them through the data field, so a
 * test edits the lists through catalogue and sees the effect through manager. The cases cover
 * one-based positions with 0 for an unknown id, the weapon fallback, and a missing catalogue,
 * whose errors the log capture counts.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "screens/ShopManager.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::CharacterSkin;
using Kivo::ShopData;
using Kivo::ShopManager;
using Kivo::WeaponSkin;

class ShopManagerTest : public testing::Test {
protected:
    ShopManagerTest() {
        platform::Object& object = *platform::Object::create("ShopManager");
        catalogue = object.addComponent<ShopData>();
        manager = object.addComponent<ShopManager>();
        manager->data = catalogue;
        // frog stands at positions 2 and 4, so a search that reported the later duplicate would
        // give 4 instead of 2.
        catalogue->characterSkins = {skin("baby5", 0), skin("frog", 300), skin("tiger", 500), skin("frog", 900)};
        catalogue->weaponSkins = {weapon("Default", 0), weapon("Bat", 400)};
    }
    static CharacterSkin skin(std::string id, int price) {
        CharacterSkin entry;
        entry.id = std::move(id);
        entry.image = entry.id;
        entry.price = price;
        return entry;
    }
    static WeaponSkin weapon(std::string id, int price) {
        WeaponSkin entry;
        entry.id = std::move(id);
        entry.price = price;
        return entry;
    }

    // Members are built before the constructor body runs, so the capture and the world exist when
    // the first object is created.
    platform::log::Capture log;
    platform::test::TestWorld world;
    ShopData* catalogue = nullptr;
    ShopManager* manager = nullptr;
};

TEST_F(ShopManagerTest, PositionsCountFromOneAndTheFirstEntryOfAnIdCounts) {
    EXPECT_EQ(ShopManager::Instance(), manager) << "the scene's manager is the one handed out";
    EXPECT_EQ(manager->SkinIndexOf("baby5"), 1);
    EXPECT_EQ(manager->SkinIndexOf("tiger"), 3);
    EXPECT_EQ(manager->SkinIndexOf("frog"), 2) << "the later duplicate is never reported";
    EXPECT_EQ(manager->SkinIndexOf("Frog"), 0) << "ids match with their letter case";
    EXPECT_EQ(manager->SkinIndexOf("astro"), 0);
    EXPECT_EQ(manager->WeaponIndexOf("Bat"), 2);
    EXPECT_EQ(manager->WeaponIndexOf("baby5"), 0) << "skins and weapons are separate lists";
}

TEST_F(ShopManagerTest, AWeaponEntryFallsBackToTheFirstAndAnEmptyListGivesNone) {
    ASSERT_NE(manager->GetWeaponSkin("Bat"), nullptr);
    EXPECT_EQ(manager->GetWeaponSkin("Bat")->price, 400);
    // Addresses are compared: the fallback has to be the list's own first element, not an equal
    // copy.
    EXPECT_EQ(manager->GetWeaponSkin("Laser"), &manager->WeaponSkins().front());
    catalogue->weaponSkins.clear();
    EXPECT_EQ(manager->GetWeaponSkin("Bat"), nullptr);
}

TEST_F(ShopManagerTest, AManagerWithoutCatalogueFindsNothingAndSaysWhy) {
    manager->data = {};
    EXPECT_EQ(manager->SkinIndexOf("baby5"), 0);
    EXPECT_TRUE(manager->WeaponSkins().empty());
    EXPECT_EQ(manager->GetWeaponSkin("Bat"), nullptr);
    // One error for each of the three lookups above, so the message is expected on every call and
    // not once per manager.
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "No shop catalogue"), 3);
}

}  // namespace
