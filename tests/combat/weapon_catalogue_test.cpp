/*
 * Loads weapon and skin records from test content and checks what the game's classes read out of
 * them. The fixture points the content root at the test data before a test runs and puts the
 * shipped root back afterwards, since the root is shared by the whole process.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "combat/WeaponController.h"
#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "screens/SkinData.h"
#include "tests/support/TestWorld.h"

namespace {

class CatalogueContentTest : public testing::Test {
protected:
    CatalogueContentTest() {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "catalogue" / "Resources");
    }
    ~CatalogueContentTest() override { platform::Resources::setContentRoot(shippedRoot_); }

    // Member initialisers run before the constructor body, so this holds the root as it was before
    // the fixture changes it.
    const std::filesystem::path shippedRoot_ = platform::Resources::contentRoot();
    platform::log::Capture log;
    platform::test::TestWorld world;
};

TEST_F(CatalogueContentTest, TheWeaponCatalogueKeepsItsOrderAndNamesItsWeaponsByRecord) {
    std::vector<std::string> names;
    for (const auto& weapon : Kivo::WeaponController::WeaponList()) names.push_back(weapon->WeaponName());
    EXPECT_EQ(names, (std::vector<std::string>{"Default", "Bat", "Hammer"}));
    EXPECT_EQ(&Kivo::WeaponController::WeaponList(), &Kivo::WeaponController::WeaponList()) << "kept for the run";
}

TEST_F(CatalogueContentTest, WithoutACatalogueTheListIsEmptyWithAnError) {
    // When the tests share a process, the list filled by the test above must not carry over into
    // this one.
    platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "core" / "Resources");
    EXPECT_TRUE(Kivo::WeaponController::WeaponList().empty());
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "\"WeaponList\" is missing"), 1);
}

TEST_F(CatalogueContentTest, ASkinReadsItsFieldsAndKeepsTheDefaultsOfTheRest) {
    const auto frog = platform::Resources::load<Kivo::SkinData>("Skins/frog");
    ASSERT_TRUE(frog);
    EXPECT_EQ(frog->name(), "frog");
    EXPECT_TRUE(frog->Locked);
    EXPECT_EQ(frog->ItemName, "Frog");
    EXPECT_FLOAT_EQ(frog->Color.g, 0.8f);
    const auto baby = platform::Resources::load<Kivo::SkinData>("Skins/baby5");
    ASSERT_TRUE(baby);
    EXPECT_FALSE(baby->Locked);
    EXPECT_TRUE(baby->DefaultSkin);
}

}  // namespace
