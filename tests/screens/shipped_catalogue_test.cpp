// The shop catalogue as the first scene ships it, checked against the skin and weapon content it names.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "combat/WeaponController.h"
#include "core/AssetManager.h"
#include "platform/assets/Resources.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "screens/ShopManager.h"
#include "screens/SkinData.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace {

// Loads only the first scene, from its shipped files, on an engine of its own, and then compares
// the catalogues that scene brings up.
class ShippedCatalogueTest : public ::testing::Test {
protected:
    ShippedCatalogueTest() {
        publisher_test::ResetPublisherState();
        engine = std::make_unique<platform::Engine>();
        platform::registerSceneFiles();
        platform::SceneLoader::loadFirst("GameManager");
    }
    ~ShippedCatalogueTest() override {
        // The engine is taken down by hand while the publisher state is still there. Left to the
        // member's own destructor, it would go only after the reset below.
        engine.reset();
        publisher_test::ResetPublisherState();
    }

    TempDirectory dataDirectory;
    core_test::PrefsIn prefs{dataDirectory};
    // Declared before the engine and so already capturing when the constructor's body loads the
    // scene; errors from loading count too.
    platform::log::Capture log;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(ShippedCatalogueTest, TheShopSellsTheWeaponCatalogueInItsOrderAndSkinsThatExist) {
    const Kivo::ShopManager& shop = *Kivo::ShopManager::Instance();
    ASSERT_NE(shop.Data(), nullptr) << "the first scene's manager carries the catalogue";

    std::vector<std::string> sold;
    for (const auto& entry : shop.WeaponSkins()) sold.push_back(entry.id);
    std::vector<std::string> catalogue;
    for (const auto& weapon : Kivo::WeaponController::WeaponList()) catalogue.push_back(weapon->WeaponName());
    // Compares ids and order at once, so a weapon added, dropped or moved in one list alone fails
    // here.
    EXPECT_EQ(sold, catalogue);

    ASSERT_EQ(shop.CharacterSkins().size(), 7u);
    for (const auto& entry : shop.CharacterSkins()) {
        EXPECT_TRUE(platform::Resources::load<Kivo::SkinData>("Skins/" + entry.id)) << entry.id;
    }
    // The default cell holds index 0, which puts baby5 at 1.
    EXPECT_EQ(shop.SkinIndexOf("baby5"), 1) << "the default cell comes first";
}

TEST_F(ShippedCatalogueTest, TheLockableSkinsAreTheShopsOwnInShopOrder) {
    std::vector<std::string> locked;
    for (const auto& skin : Kivo::AssetManager::Instance()->Skins()) {
        // The asset manager's list is typed more generally, so each entry is checked to be a
        // SkinData before its lock is read.
        const auto* data = dynamic_cast<const Kivo::SkinData*>(skin.get());
        ASSERT_NE(data, nullptr);
        if (data->Locked) locked.push_back(data->name());
    }
    std::vector<std::string> shopSkins;
    for (const auto& entry : Kivo::ShopManager::Instance()->CharacterSkins()) {
        // baby5 is sold in the shop but is not among the locked skins, so it is left out before
        // the two lists are compared in order.
        if (entry.id != "baby5") shopSkins.push_back(entry.id);
    }
    EXPECT_EQ(locked, shopSkins);
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0);
}

}  // namespace
