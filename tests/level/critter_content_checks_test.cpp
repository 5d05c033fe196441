/*
 * Runs the critter template checker over two content trees and compares its return value and its
 * log. The shipped tree must give zero and no warnings, while a deliberately broken one must name
 * each faulty object.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"
#include "tools/CritterTemplateChecks.h"

namespace {

using CritterContentChecks = platform::test::EngineTest;

TEST_F(CritterContentChecks, TheShippedContentPasses) {
    platform::log::Capture log;
    EXPECT_EQ(tools::checkCritterTemplates(MEADOWRAID_CONTENT_ROOT), 0);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 0);
}

TEST_F(CritterContentChecks, EachObjectMissingWhatItsCodeNeedsIsReported) {
    platform::log::Capture log;
    // The return value is a figure of its own, not the number of messages: nine fragments over six
    // object names are looked for below.
    EXPECT_EQ(tools::checkCritterTemplates(std::filesystem::path(MEADOWRAID_TEST_DATA) / "BrokenCritters"), 5);
    for (const char* told :
         {"LooseVase: a kick prop needs a rigid body", "LooseVase: a prop that keeps its broken model needs",
          "Barrel: a gas barrel needs a rigid body", "Barrel: a gas barrel's damageCollider is an inactive",
          "Chicken: a gem chicken's MovePath.OnComplete calls", "Chicken: a gem chicken without gemTemplate",
          "Guard: a guard's model wants a SetRedmanColor", "Popup: a streak popup's own animation calls",
          "Corpse: a SetDeadColor wants a SetRedmanColor"})
        EXPECT_TRUE(log.contains(told)) << told;
}

}  // namespace
