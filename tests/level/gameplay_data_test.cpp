/*
 * Checks how the level's gameplay data picks its skin and weapon records from the profile, using a
 * small test catalogue in place of the shipped content. The skin is read when the component is
 * created, whereas the weapon waits for UpdateCurrentWeapon or for a change made through the
 * profile.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/Profile.h"
#include "level/GameplayData.h"
#include "platform/assets/Resources.h"
#include "platform/object/Object.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::GameplayData;
using Kivo::Profile;

class GameplayDataTest : public core_test::CoreTest {
protected:
    GameplayDataTest() {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "catalogue" / "Resources");
    }
    // The content root is static, so it is put back for the tests that follow.
    ~GameplayDataTest() override { platform::Resources::setContentRoot(shippedRoot_); }

    GameplayData& Create() { return *platform::Object::create("Data")->addComponent<GameplayData>(); }

    // This initialiser runs before the constructor body, so it saves the shipped root and not the
    // test one.
    const std::filesystem::path shippedRoot_ = platform::Resources::contentRoot();
};

struct SkinCase {
    const char* worn;
    const char* loaded;  // nullptr: no skin
    // GoogleTest finds this function by its name and uses it to show the parameter in its output.
    friend void PrintTo(const SkinCase& c, std::ostream* os) { *os << '"' << c.worn << '"'; }
};

class GameplayDataSkin : public GameplayDataTest, public testing::WithParamInterface<SkinCase> {};

TEST_P(GameplayDataSkin, WearsTheProfilesSkinWithEveryBabyAsTheBuildsCharacter) {
    Profile::Instance()->SetCurrentSkin(GetParam().worn);
    GameplayData& data = Create();
    EXPECT_EQ(GameplayData::Instance.get(), &data);
    if (GetParam().loaded) {
        ASSERT_TRUE(data.CurrentSkin);
        EXPECT_EQ(data.CurrentSkin->name(), GetParam().loaded);
    } else {
        EXPECT_FALSE(data.CurrentSkin);
    }
}

INSTANTIATE_TEST_SUITE_P(GameplayData, GameplayDataSkin,
                         testing::Values(SkinCase{"baby5", "baby5"}, SkinCase{"baby2", "baby5"},
                                         SkinCase{"frog", "frog"}, SkinCase{"ghost", nullptr},
                                         SkinCase{"../Skins/frog", nullptr}));

TEST_F(GameplayDataTest, TheWeaponRecordFollowsTheProfileWhenAskedTo) {
    GameplayData& data = Create();
    EXPECT_FALSE(data.CurrentWeapon) << "only the skin is read at creation";
    data.UpdateCurrentWeapon();
    ASSERT_TRUE(data.CurrentWeapon);
    EXPECT_EQ(data.CurrentWeapon->WeaponName(), "Default");
    Profile::Instance()->SetCurrentWeapon("Laser");
    data.UpdateCurrentWeapon();
    // No record exists for this name, and the result is empty rather than the previous Default.
    EXPECT_FALSE(data.CurrentWeapon);
}

}  // namespace

namespace {

TEST_F(GameplayDataTest, ChangingTheProfilesSkinOrWeaponDressesTheLevelAnew) {
    Profile& profile = *Profile::Instance();
    // Unlocking also puts the item on, as the frog skin found after Create shows.
    profile.UnlockSkin("frog");
    profile.UnlockWeapon("Bat");
    GameplayData& data = Create();
    ASSERT_TRUE(data.CurrentSkin);
    EXPECT_EQ(data.CurrentSkin->name(), "frog");

    // The profile moves on to the next unlocked skin and updates the live data itself; the test
    // makes no update call. The weapon below works the same way, although it had not been read
    // before.
    profile.ChangeSkin();
    ASSERT_TRUE(data.CurrentSkin);
    EXPECT_EQ(data.CurrentSkin->name(), "baby5");
    profile.ChangeWeapon();
    ASSERT_TRUE(data.CurrentWeapon);
    EXPECT_EQ(data.CurrentWeapon->WeaponName(), "Default");
}

}  // namespace
