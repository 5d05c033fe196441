/*
 * Runs the hazard template checker over two content trees, the shipped one and one with broken
 * hazards, and compares the number it returns and the messages it logs with what each tree should
 * give. The capture is created before the checker runs, so that it hears everything the checker
 * says.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"
#include "tools/HazardTemplateChecks.h"

namespace {

using HazardContentChecks = platform::test::EngineTest;

TEST_F(HazardContentChecks, TheShippedContentPasses) {
    platform::log::Capture log;
    EXPECT_EQ(tools::checkHazardTemplates(MEADOWRAID_CONTENT_ROOT), 0);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 0);
}

TEST_F(HazardContentChecks, EachHazardMissingWhatItsCodeNeedsIsReported) {
    platform::log::Capture log;
    // The number returned and the messages are two separate expectations: 13 message fragments are
    // looked for below against a result of 11. A new check or a new broken hazard may therefore
    // need both changed.
    EXPECT_EQ(tools::checkHazardTemplates(std::filesystem::path(MEADOWRAID_TEST_DATA) / "BrokenHazards"), 11);
    for (const char* told :
         {"Drone: a drone needs both TriggerDetect zones", "Drone: a drone needs rotateStart and rotateEnd",
          "Drone: a drone on a path needs a GamePath", "Drone: every guard a drone alerts",
          "Cannon: a cannon's bulletTemplate needs a rigid body",
          "Cannon: a cannon needs a sphere detectCollider", "Cannon: a cannon's bulletSpawnPos lies outside",
          "Cannon: a cannon with movePath on never pauses", "UFO: a saucer's loop of points needs a length",
          "UFO: a saucer's beam is a trigger", "Runner: a suicide runner needs arcView",
          "Runner: a suicide runner's bomb lies under its deadFx",
          "Protector: a protector wants arc and spear"})
        EXPECT_TRUE(log.contains(told)) << told;
}

}  // namespace
