/*
 * Runs checkSkillContent over the game's own content, which must give neither errors nor warnings,
 * and over a spoiled folder, where the returned count is checked together with parts of the logged
 * text.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/log/Log.h"
#include "tests/support/TestWorld.h"
#include "tools/SkillContentChecks.h"

namespace {

using SkillContentChecks = platform::test::EngineTest;

TEST_F(SkillContentChecks, TheShippedSkillsPass) {
    platform::log::Capture log;
    EXPECT_EQ(tools::checkSkillContent(MEADOWRAID_CONTENT_ROOT), 0);
    EXPECT_EQ(log.count(platform::LogSeverity::Warning), 0);
}

TEST_F(SkillContentChecks, EachSkillTheGameCannotUseIsReported) {
    platform::log::Capture log;
    // Two skills with four faults between them, and nine kinds with no skill at all.
    EXPECT_EQ(tools::checkSkillContent(std::filesystem::path(MEADOWRAID_TEST_DATA) / "BrokenSkills"), 13);
    // The count alone would not tell which faults were found. The four single faults are looked
    // for here, and one missing kind stands for the nine.
    for (const char* told :
         {"Coins: its icon", "Coins: the coin skill is a BonusGemRewardSkill", "Gun: the weapon \"Nope\"",
          "no skill of kind MiniImposter", "Gun: the display name"})
        EXPECT_TRUE(log.contains(told)) << told;
}

}  // namespace
