/*
 * Runs the passage template checks over two content trees, the shipped one, which must come back
 * clean, and a deliberately broken one, whose problems must be both counted and named in the log.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"
#include "tools/PassageTemplateChecks.h"

namespace {

using PassageContentChecks = platform::test::EngineTest;

TEST_F(PassageContentChecks, TheShippedContentPasses) {
    platform::log::Capture log;
    EXPECT_EQ(tools::checkPassageTemplates(MEADOWRAID_CONTENT_ROOT), 0);
    // The result and the log are checked separately, so a warning that does not raise the returned
    // number still fails the test.
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 0);
}

TEST_F(PassageContentChecks, EachObjectMissingWhatItsCodeNeedsIsReported) {
    platform::log::Capture log;
    EXPECT_EQ(tools::checkPassageTemplates(std::filesystem::path(MEADOWRAID_TEST_DATA) / "BrokenPassages"),
              12);
    // Matching fragments of the messages leaves the rest of their wording free.
    for (const char* told :
         {"EmptyGroup: a captive group needs a trigger", "EmptyGroup: a captive group holds at least one",
          "Pad: a jump pad needs", "Vents: vents need both mouths", "Vents: the vents' LayerMask holds",
          "Vents: each vent mouth needs", "CardDoor: a card door needs", "Door: a door needs",
          "Teleport: a teleport needs", "TeleportIn: a teleport pad needs", "Glass: a glass wall needs",
          "Glass02: a glass wall needs", "LooseCaptive: a captive waits under a captive group"})
        EXPECT_TRUE(log.contains(told)) << told;
}

}  // namespace
