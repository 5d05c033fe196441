// The dormant switches a developer's content may turn on: only the named ones, and only where that content
// says so; the game's own content leaves them as compiled.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "core/ExperimentManager.h"
#include "platform/assets/Resources.h"
#include "tests/core/CoreTest.h"

namespace {

class DeveloperSwitchesTest : public core_test::CoreTest {
protected:
    ~DeveloperSwitchesTest() override { platform::Resources::setContentRoot(shippedRoot); }

    // A content root whose switch list holds `lines`.
    void ContentWith(const char* lines) {
        std::filesystem::create_directories(content / "Config");
        std::ofstream(content / "Config" / "DeveloperSwitches.txt") << lines;
        platform::Resources::setContentRoot(content.path());
    }

    const std::filesystem::path shippedRoot = platform::Resources::contentRoot();
    TempDirectory content;
};

TEST_F(DeveloperSwitchesTest, TheGamesOwnContentLeavesTheBonusPopupOff) {
    EXPECT_FALSE(Kivo::ExperimentManager().WatchAdsToPlayBonus());
}

TEST_F(DeveloperSwitchesTest, AListedSwitchIsOnAndAnUnknownNameIsOnlyWarnedAbout) {
    ContentWith("  WatchAdsToPlayBonus \n\nNoSuchSwitch\n");
    EXPECT_TRUE(Kivo::ExperimentManager().WatchAdsToPlayBonus());
    EXPECT_EQ(log.count(platform::LogSeverity::Warning, "NoSuchSwitch"), 1);
}

}  // namespace
