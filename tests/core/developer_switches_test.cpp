// The dormant switches a run may turn on through a "Config/Switches" record in its content; the game's own
// content holds none, so they stay off as compiled.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "platform/assets/Resources.h"
#include "tests/core/CoreTest.h"

namespace {

class DeveloperSwitchesTest : public core_test::CoreTest {
protected:
    ~DeveloperSwitchesTest() override { platform::Resources::setContentRoot(shippedRoot); }

    // A content root whose switch record holds `fields`.
    void ContentWith(const char* fields) {
        std::filesystem::create_directories(content / "Config");
        std::ofstream(content / "Config" / "Switches.asset.json")
            << R"({ "type": "ConfigSwitches", "fields": )" << fields << " }";
        platform::Resources::setContentRoot(content.path());
    }

    const std::filesystem::path shippedRoot = platform::Resources::contentRoot();
    TempDirectory content;
};

TEST_F(DeveloperSwitchesTest, TheGamesOwnContentLeavesTheBonusPopupOff) {
    EXPECT_FALSE(Kivo::Config::Instance()->ExperiementManager().WatchAdsToPlayBonus());
}

TEST_F(DeveloperSwitchesTest, TheSwitchRecordTurnsOnOnlyWhatItNames) {
    ContentWith(R"({ "WatchAdsToPlayBonus": true })");
    Kivo::Config& config = *Kivo::Config::Instance();
    EXPECT_TRUE(config.ExperiementManager().WatchAdsToPlayBonus());
    EXPECT_FALSE(config.ExperiementManager().ShowSkillStore());
    EXPECT_FALSE(config.ShowSkillOneTime() || config.ShowSkillEveryReplay());
}

}  // namespace
