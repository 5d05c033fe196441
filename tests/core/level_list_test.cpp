/*
 * Checks how the saved level number is turned into a position in the level list, how that list is
 * read from CSV, and how the level template is then looked up. The level travels through the
 * shared Profile, while the list and the template last looked at are kept by AssetManager. Both
 * outlive a single test, so a test sets the level before it asks for anything that depends on it.
 * Tests with their own content switch the resource root, reload the list, and put both back at the
 * end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "tests/core/CoreTest.h"

namespace {

using Kivo::AssetManager;

// The numbers are not padded as in the shipped list, which does no harm because the index tests
// depend on the number of entries and not on the names.
std::vector<std::string> listOf(int count) {
    std::vector<std::string> levels;
    for (int i = 0; i < count; ++i) levels.push_back("Levels/Level" + std::to_string(i + 1));
    return levels;
}

// PrintTo is found by GoogleTest through the argument type, so a failing case is shown as its
// numbers and not as raw bytes.
struct IndexCase {
    int entries;
    int level;
    int position;
    friend void PrintTo(const IndexCase& c, std::ostream* os) {
        *os << c.entries << " entries, level " << c.level;
    }
};

void PlayLevel(int level) {
    Kivo::Profile::Instance()->SetLevel(level);
}

class LevelIndex : public core_test::CoreTest, public testing::WithParamInterface<IndexCase> {};

TEST_P(LevelIndex, FollowsTheCyclingRule) {
    const IndexCase c = GetParam();
    // GetLevelIndex takes just the list, so the level has to be put into the profile first.
    PlayLevel(c.level);
    EXPECT_EQ(AssetManager::GetLevelIndex(listOf(c.entries)), c.position);
}

// With 20 entries the cycle has 7 positions, 12 to 18; position 19 is played by level 20 and not
// replayed. For level 1000000 the remainder of 999986 by 7 is 1, which gives position 13. The last
// case is the smallest int, written as a subtraction because its literal would not fit;
// subtracting 1 from such a level would overflow, so low levels must be caught before any
// arithmetic.
INSTANTIATE_TEST_SUITE_P(
    AssetManager, LevelIndex,
    testing::Values(
        // Inside the list: level n plays position n - 1.
        IndexCase{20, 1, 0}, IndexCase{20, 13, 12}, IndexCase{20, 20, 19},
        // Past the end of 20: 21 to 27 replay positions 12 to 18, then 28 starts again at 12.
        IndexCase{20, 21, 12}, IndexCase{20, 22, 13}, IndexCase{20, 27, 18}, IndexCase{20, 28, 12},
        IndexCase{20, 34, 18}, IndexCase{20, 35, 12}, IndexCase{20, 1000000, 12 + (1000000 - 14) % 7},
        // The shortest list with a tail to cycle over: one entry (position 12) over and over.
        IndexCase{14, 15, 12}, IndexCase{14, 16, 12},
        // 13 entries or fewer: every later level plays the last entry.
        IndexCase{13, 14, 12}, IndexCase{13, 40, 12}, IndexCase{12, 13, 11}, IndexCase{5, 6, 4},
        IndexCase{1, 2, 0}, IndexCase{1, 1, 0},
        // A saved level below 1 (a damaged save, a developer tool) plays the first level.
        IndexCase{20, 0, 0}, IndexCase{20, -7, 0}, IndexCase{3, -2147483647 - 1, 0}));

class LevelIndexOfAnEmptyList : public core_test::CoreTest {};

TEST_F(LevelIndexOfAnEmptyList, IsNoPosition) {
    // Level 0 is tried as well because the rule that low levels play position 0 must not win over
    // the empty list.
    for (int level : {1, 0}) {
        PlayLevel(level);
        EXPECT_EQ(AssetManager::GetLevelIndex({}), -1);
    }
}

class LevelListTest : public core_test::CoreTest {};

TEST_F(LevelListTest, TheShippedListNamesTwentyLevelsByTheirLevelColumn) {
    const std::vector<std::string> levels = AssetManager::LoadCsv("LevelsElementsList");
    ASSERT_EQ(levels.size(), 20u);
    EXPECT_EQ(levels.front(), "Levels/Level01");
    EXPECT_EQ(levels[8], "Levels/Level09_Bonus");
    EXPECT_EQ(levels.back(), "Levels/Level20");
    // LevelList() returns the list kept since the last reload, so it is reloaded here before being
    // compared with the fresh read.
    AssetManager::ReloadLevelList();
    EXPECT_EQ(AssetManager::LevelList(), levels);
}

TEST_F(LevelListTest, AMissingListIsEmptyWithAnError) {
    EXPECT_TRUE(AssetManager::LoadCsv("NoSuchList").empty());
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "NoSuchList"), 1);
}

// The small lists and level templates under tests/data/core.
class FixtureLevelListTest : public core_test::CoreTest {
protected:
    void SetUp() override { useContent("Resources"); }
    // The content root and the level list are shared by the whole process; without this, later
    // tests would read the fixture files in place of the shipped ones.
    void TearDown() override {
        platform::Resources::setContentRoot(shippedRoot_);
        AssetManager::ReloadLevelList();
    }
    // The two steps belong together: after a change of root alone, the kept list would still be
    // that of the old folder.
    void useContent(const char* folder) {
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "core" / folder);
        AssetManager::ReloadLevelList();
    }

    // Read while the fixture is constructed, which GoogleTest does before SetUp() changes the
    // root.
    const std::filesystem::path shippedRoot_ = platform::Resources::contentRoot();
    AssetManager& assets = *AssetManager::Instance();
};

TEST_F(FixtureLevelListTest, BadRowsAreSkippedWithAnErrorEach) {
    EXPECT_EQ(AssetManager::LoadCsv("Lists/BadRows"),
              (std::vector<std::string>{"Levels/A", "Levels/B, the boss", "Levels/C"}));
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "has no 'Level' field"), 2);
}

TEST_F(FixtureLevelListTest, AHeaderWithoutTheLevelColumnGivesNoLevels) {
    EXPECT_TRUE(AssetManager::LoadCsv("Lists/NoLevelColumn").empty());
    // One error for the header, not one for every row beneath it.
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "no column 'Level'"), 1);
}

TEST_F(FixtureLevelListTest, ARepeatedHeaderKeepsItsFirstColumn) {
    EXPECT_EQ(AssetManager::LoadCsv("Lists/RepeatedHeader"), (std::vector<std::string>{"Levels/A"}));
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "named twice"), 1);
}

TEST_F(FixtureLevelListTest, AByteOrderMarkAndCrLfLinesReadAsPlainText) {
    EXPECT_EQ(AssetManager::LoadCsv("Lists/ByteOrderMark"),
              (std::vector<std::string>{"Levels/A", "Levels/B"}));
    // A list with a header and no rows is a valid empty list, so the error count below stays at 0
    // for both files.
    EXPECT_TRUE(AssetManager::LoadCsv("Lists/HeaderOnly").empty());
    EXPECT_EQ(log.count(platform::LogSeverity::Error), 0);
}

TEST_F(FixtureLevelListTest, TheLevelsTemplateIsLoadedByItsTrimmedPath) {
    PlayLevel(2);
    Kivo::Level* second = assets.GetLevel();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->object().name(), "Level02_Bonus");
    EXPECT_TRUE(log.contains("Load Level: Levels/Level02_Bonus"));
    EXPECT_EQ(assets.GetLevel(), second) << "the same path gives the same template";
}

TEST_F(FixtureLevelListTest, ABonusLevelIsNamedSo) {
    struct Case {
        int level;
        bool bonus;
    };
    // Level 0 plays the first level; level 6 is past the 5 entries and plays the last, which is missing.
    for (Case c :
         {Case{1, false}, Case{2, true}, Case{3, true}, Case{4, true}, Case{0, false}, Case{6, false}}) {
        PlayLevel(c.level);
        // Asking whether a level is a bonus level also looks up its template and leaves it in
        // assets.level, which is what the check after the loop reads. The missing level therefore
        // has to be the last case.
        EXPECT_EQ(assets.IsBonusLevel(), c.bonus) << c.level;
    }
    EXPECT_FALSE(assets.level) << "the last look found no template";
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "names no template 'Levels/Missing'"), 1);
}

TEST_F(FixtureLevelListTest, AnEmptyListHasNoLevelToLoad) {
    useContent("EmptyList");
    EXPECT_TRUE(AssetManager::LevelList().empty());
    EXPECT_EQ(assets.GetLevel(), nullptr);
    PlayLevel(3);
    EXPECT_FALSE(assets.IsBonusLevel());
    // Two errors for two lookups, GetLevel() and IsBonusLevel(); reading the empty list by itself
    // adds none.
    EXPECT_EQ(log.count(platform::LogSeverity::Error, "the level list is empty"), 2);
}

}  // namespace

namespace {

TEST_F(FixtureLevelListTest, TheCaptureIsThePictureOfTheLevelLastLookedAtAndNoneBefore) {
    // Setting the level looks nothing up, so there is still no capture until IsBonusLevel() runs.
    PlayLevel(2);
    EXPECT_EQ(assets.GetCapture(), nullptr) << "no level looked at yet";
    ASSERT_TRUE(assets.IsBonusLevel());
    ASSERT_NE(assets.GetCapture(), nullptr);
    EXPECT_EQ(assets.GetCapture(), assets.level->CaptureSprite());
    PlayLevel(1);
    EXPECT_FALSE(assets.IsBonusLevel());
    // The picture of level 2 must not linger once a level without one has been looked at.
    EXPECT_EQ(assets.GetCapture(), nullptr) << "the first level has no picture";
}

}  // namespace
