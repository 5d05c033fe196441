// The app plays the first level headless on a new profile: the level is loaded under the gameplay screen
// and the home overlay's event is in the analytics file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/desktop/AppProcess.h"

namespace platform::desktop::test {
namespace {

TEST(LevelRun, ANewProfileLoadsTheFirstLevelUnderTheGameplayScreen) {
    const std::string data = freshDirectory("first-level");
    const AppRun run = runApp({"--headless", "--frames", "60", "--data-dir", data}, true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_NE(run.output.find("Load Level: Levels/Level01"), std::string::npos) << run.output;
    std::ifstream file(std::filesystem::path(data) / "analytics.jsonl");
    std::stringstream events;
    events << file.rdbuf();
    EXPECT_NE(events.str().find(R"({"name":"level_1_home")"), std::string::npos) << events.str();
    EXPECT_EQ(events.str().find("level_1_start"), std::string::npos) << "nobody tapped";
}

}  // namespace
}  // namespace platform::desktop::test
