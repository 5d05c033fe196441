/*
 * Drives the static PrefStore against a real prefs.json in a temporary directory and checks both
 * the values it returns and the text it leaves on disk. The store is shared static state, so the
 * fixture resets it around each test and points Files at a folder of its own. The usual path is to
 * set values, save, reset to force a reread, then compare. Damage tests write the file by hand and
 * expect it to be moved to prefs.json.bad with a warning. The last test never calls save itself:
 * there an engine in a TestWorld has to flush.
 */
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/prefs/PrefStore.h"
#include "platform/storage/Files.h"
#include "platform/storage/TempDirectory.h"
#include "support/TestWorld.h"

using platform::Files;
using platform::LogSeverity;
using platform::PrefStore;

namespace {

class PrefStoreTest : public testing::Test {
protected:
    void SetUp() override {
        // The directory has to be in place before the store is used again, so that whatever it
        // reads after the reset comes from this test's folder.
        Files::setDataDirectory(dir_.path());
        PrefStore::reset();
    }
    void TearDown() override {
        // Drops this test's values while the folder still exists; dir_ deletes it only when the
        // fixture is destroyed, after TearDown.
        PrefStore::reset();
        Files::setDataDirectory({});
    }

    // What a fresh run would see: the store read again from the disk.
    static void restart() { PrefStore::reset(); }

    // Built by appending: GCC 12 warns falsely (-Wrestrict) on "literal" + std::string at -O3.
    static std::string floatKey(int i) {
        std::string key = "f";
        key += std::to_string(i);
        return key;
    }

    std::filesystem::path file() const { return dir_ / "prefs.json"; }
    // Where the store moves a prefs.json that it cannot use, in the same directory.
    std::filesystem::path aside() const { return dir_ / "prefs.json.bad"; }

    TempDirectory dir_;
};

}  // namespace

TEST_F(PrefStoreTest, ValuesSurviveASaveAndANewRun) {
    // Values that a careless text form would lose: 0.1 has no exact binary form, FLT_TRUE_MIN is
    // the smallest subnormal, and 16777216 is 2^24, above which a float no longer holds every
    // integer. The comparison below is exact, so the saved digits must restore the same float.
    const float floats[] = {0.1f,     -2.5f,   1.0f,         0.0f,        FLT_MAX,
                            -FLT_MAX, FLT_MIN, FLT_TRUE_MIN, 16777216.0f, 1e-30f};
    for (int i = 0; i < static_cast<int>(std::size(floats)); ++i) PrefStore::setFloat(floatKey(i), floats[i]);
    PrefStore::setInt("min", INT_MIN);
    PrefStore::setInt("max", INT_MAX);
    // Holds a two-byte UTF-8 character plus quotes and a newline, which JSON must escape.
    PrefStore::setString("text", "h\xC3\xA9 \"quoted\"\n");
    PrefStore::setString("empty", "");
    ASSERT_TRUE(PrefStore::save());

    restart();
    for (int i = 0; i < static_cast<int>(std::size(floats)); ++i) {
        // The default -1 is not in the table, so a lost key cannot pass for a stored value.
        EXPECT_EQ(PrefStore::getFloat(floatKey(i), -1.0f), floats[i]) << floats[i];
    }
    EXPECT_EQ(PrefStore::getInt("min"), INT_MIN);
    EXPECT_EQ(PrefStore::getInt("max"), INT_MAX);
    EXPECT_EQ(PrefStore::getString("text"), "h\xC3\xA9 \"quoted\"\n");
    // An empty string is a stored value and not a missing one: the key exists and the default is
    // not used.
    EXPECT_TRUE(PrefStore::hasKey("empty"));
    EXPECT_EQ(PrefStore::getString("empty", "default"), "");
}

TEST_F(PrefStoreTest, FileIsOneCompactObjectWithDotDecimals) {
    PrefStore::setInt("OPTION_SFX", 1);
    PrefStore::setInt("Experiment", -1);
    PrefStore::setFloat("tunning_speed", 1.0f);
    PrefStore::setFloat("tunning_x", 0.1f);
    PrefStore::setString("PlayFromEditorLevel", "Level05");
    ASSERT_TRUE(PrefStore::save());
    // Pins the exact text: no spaces, and keys in byte order, so capitals come before lower case.
    // The 1.0 keeps its decimal part because a key read back as an int would no longer answer
    // getFloat.
    EXPECT_EQ(
        Files::readAllText(file()),
        R"({"Experiment":-1,"OPTION_SFX":1,"PlayFromEditorLevel":"Level05","tunning_speed":1.0,"tunning_x":0.1})");
    EXPECT_EQ(PrefStore::filePath(), file());
}

TEST_F(PrefStoreTest, EachKeyHoldsOneTypeAndOtherReadsGiveTheDefault) {
    PrefStore::setInt("k", 3);
    // No conversion takes place: the int 3 is neither 3.0f nor "3" to the other getters, which
    // return the caller's default.
    EXPECT_EQ(PrefStore::getFloat("k", 2.5f), 2.5f);
    EXPECT_EQ(PrefStore::getString("k", "d"), "d");
    EXPECT_EQ(PrefStore::getInt("k", 9), 3);
    // Setting another type replaces the int, so the key never holds both.
    PrefStore::setString("k", "now text");
    EXPECT_EQ(PrefStore::getInt("k", 9), 9);
    EXPECT_EQ(PrefStore::getString("k"), "now text");
    EXPECT_EQ(PrefStore::getInt("absent", -1), -1);
    EXPECT_FALSE(PrefStore::hasKey("absent"));
}

TEST_F(PrefStoreTest, UnsavedValuesAreVisibleButNotOnDisk) {
    PrefStore::setInt("Experiment", 2);
    EXPECT_EQ(PrefStore::getInt("Experiment", -1), 2);
    EXPECT_FALSE(Files::exists(file()));
    // Loading discards what was not saved. There is no file yet, so the key is gone and the
    // default -1 comes back.
    PrefStore::load();
    EXPECT_EQ(PrefStore::getInt("Experiment", -1), -1);
}

TEST_F(PrefStoreTest, SavingWithoutChangesWritesNothing) {
    // Reading an absent key gives 0 without storing it. Otherwise the save below would have a
    // change to write and would create the file.
    EXPECT_EQ(PrefStore::getInt("x"), 0);
    EXPECT_TRUE(PrefStore::save());
    EXPECT_FALSE(Files::exists(file()));
}

TEST_F(PrefStoreTest, DeletionsAreSavedLikeWrites) {
    PrefStore::setInt("a", 1);
    PrefStore::setInt("b", 2);
    PrefStore::setInt("c", 3);
    ASSERT_TRUE(PrefStore::save());
    // A deletion must count as a change; if it did not, the save would be skipped and "a" would
    // return after the restart.
    PrefStore::deleteKey("a");
    ASSERT_TRUE(PrefStore::save());
    restart();
    EXPECT_FALSE(PrefStore::hasKey("a"));
    EXPECT_EQ(PrefStore::getInt("b"), 2);
    // The store was just reread, so this clears values that came from the disk and not only those
    // set in this run.
    PrefStore::deleteAll();
    ASSERT_TRUE(PrefStore::save());
    restart();
    EXPECT_FALSE(PrefStore::hasKey("b"));
    // Deleting everything leaves an empty object on disk; the file itself is not removed.
    EXPECT_EQ(Files::readAllText(file()), "{}");
}

TEST_F(PrefStoreTest, DamagedFileGivesEmptyPreferencesAndIsKeptAside) {
    // One bad value condemns the whole file. 2147483648 and -2147483649 lie one step outside the
    // int range, 1e39 is above FLT_MAX (about 3.4e38), and the byte FF cannot occur in UTF-8. An
    // empty file counts as damaged too, unlike a missing one.
    const char* damaged[] = {
        "",
        "not json",
        "{\"a\":1",
        "[1,2]",
        "\"text\"",
        "{\"a\":true}",
        "{\"a\":null}",
        "{\"a\":[1]}",
        "{\"a\":{\"b\":1}}",
        "{\"a\":2147483648}",
        "{\"a\":-2147483649}",
        "{\"a\":1e39}",
        "{\"ok\":1,\"a\":\"\xFF\"}",
    };
    for (const char* text : damaged) {
        ASSERT_TRUE(Files::writeAllText(file(), text));
        platform::log::Capture capture;
        restart();
        EXPECT_FALSE(PrefStore::hasKey("a")) << text;
        // The last text has a valid "ok" before the bad value; it must be dropped as well, so a
        // file is never half loaded.
        EXPECT_FALSE(PrefStore::hasKey("ok")) << text;
        // Counted after two lookups: the file is judged once and not again at each access.
        EXPECT_EQ(capture.entries().size(), 1u) << text;
        EXPECT_EQ(capture.count(LogSeverity::Warning, "prefs.json.bad"), 1) << text;
        // Each round replaces the file kept aside by the round before, and the text is moved
        // unchanged.
        EXPECT_EQ(Files::readAllText(aside()), text);
        EXPECT_FALSE(Files::exists(file())) << text;
    }
    PrefStore::setInt("fresh", 1);
    ASSERT_TRUE(PrefStore::save());
    EXPECT_EQ(Files::readAllText(file()), "{\"fresh\":1}");
    // A later good save leaves the kept file alone, so it still holds the last damaged text.
    EXPECT_EQ(Files::readAllText(aside()), damaged[std::size(damaged) - 1]);
}

TEST_F(PrefStoreTest, TheWarningNamesTheCauseButNeverQuotesTheFile) {
    struct Case {
        const char* name;
        std::string text;
        const char* cause;
    };
    // Each text carries the same marker word in a different place: in a string, as a bare word,
    // after a control byte, or as a key. The last two are well-formed JSON, so only the limits on
    // size and depth can reject them.
    const Case cases[] = {
        {"cut short", R"({"OPTION_SFX":1,"secret":"Pa55word)", "it is not JSON"},
        {"not a literal", R"({"OPTION_SFX":Pa55word})", "it is not JSON"},
        {"raw bytes", "{\"OPTION_SFX\":\x1b[2JPa55word}", "it is not JSON"},
        {"far too large", "{\"Pa55word\":\"" + std::string(PrefStore::kFileSizeLimit, 'x') + "\"}",
         "larger than any preferences file"},
        {"nested too deep", "{\"Pa55word\":" + std::string(100000, '[') + std::string(100000, ']') + "}",
         "nests deeper than any preferences file"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(Files::writeAllText(file(), c.text));
        platform::log::Capture capture;
        restart();
        EXPECT_FALSE(PrefStore::hasKey("OPTION_SFX")) << c.name;
        // Counts entries of every severity, so the cause and the move share a single warning.
        ASSERT_EQ(capture.entries().size(), 1u) << c.name;
        EXPECT_EQ(capture.count(LogSeverity::Warning, c.cause), 1) << c.name;
        EXPECT_FALSE(capture.contains("Pa55word")) << c.name;
        EXPECT_EQ(Files::readAllText(aside())->size(), c.text.size()) << c.name;
    }
}

TEST_F(PrefStoreTest, AFileThatCannotBeReadIsMovedAsideWithOneWarning) {
    // Tests run as root, which reads any file: a directory stands in for one the game may not open.
    std::filesystem::create_directories(file() / "locked");
    platform::log::Capture capture;
    restart();
    // The move has freed the path, so the save can create a regular file there. Neither call may
    // add a second log entry.
    PrefStore::setInt("a", 1);
    EXPECT_TRUE(PrefStore::save());
    EXPECT_EQ(capture.entries().size(), 1u);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "cannot be read"), 1);
    // The directory was moved whole, with its content.
    EXPECT_TRUE(std::filesystem::is_directory(aside() / "locked"));
    EXPECT_EQ(Files::readAllText(file()), "{\"a\":1}");
}

TEST_F(PrefStoreTest, DamagedFileThatCannotBeMovedIsNeverOverwritten) {
    ASSERT_TRUE(Files::writeAllText(file(), "garbage"));
    // A file cannot be renamed onto a directory that is not empty, so the move aside fails and the
    // damaged file stays in place.
    std::filesystem::create_directories(aside() / "occupied");
    restart();
    PrefStore::setInt("a", 1);
    EXPECT_EQ(PrefStore::getInt("a"), 1);
    // The values work in memory, but saving must report failure, since writing would destroy the
    // only copy of the damaged file.
    EXPECT_FALSE(PrefStore::save());
    EXPECT_EQ(Files::readAllText(file()), "garbage");
}

TEST_F(PrefStoreTest, FailedSaveKeepsTheValuesForTheNextTry) {
    PrefStore::setInt("a", 1);
    // A directory under this name blocks the temporary file that a save writes first, which makes
    // the save fail.
    std::filesystem::create_directory(dir_ / "prefs.json.tmp");
    EXPECT_FALSE(PrefStore::save());
    EXPECT_EQ(PrefStore::getInt("a"), 1);
    std::filesystem::remove(dir_ / "prefs.json.tmp");
    // The change must still be pending after the failure. Had the first save marked it as done,
    // this one would write nothing and the value would be missing after the restart.
    EXPECT_TRUE(PrefStore::save());
    restart();
    EXPECT_EQ(PrefStore::getInt("a"), 1);
}

TEST_F(PrefStoreTest, NonFiniteFloatIsRefusedAndTheOldValueStays) {
    PrefStore::setFloat("f", 1.5f);
    platform::log::Capture capture;
    // JSON has no form for NaN or infinity. Each attempt is refused with a warning that names the
    // key in quotes, and 1.5 stays.
    PrefStore::setFloat("f", std::nanf(""));
    PrefStore::setFloat("f", INFINITY);
    EXPECT_EQ(PrefStore::getFloat("f"), 1.5f);
    EXPECT_EQ(capture.count(LogSeverity::Warning, "\"f\""), 2);
}

namespace {

// What reaches the disk is what a killed process would leave behind.
bool onDisk(std::string_view key) {
    // The first reset drops unsaved values so that the answer comes from the file; the second
    // drops what was just read. A caller must therefore set its unsaved values again.
    PrefStore::reset();
    bool found = PrefStore::hasKey(key);
    PrefStore::reset();
    return found;
}

}  // namespace

TEST_F(PrefStoreTest, TheEngineFlushesOnPauseFocusLossAndQuit) {
    struct Case {
        const char* name;
        void (*leave)(platform::test::TestWorld&);
    };
    const Case cases[] = {
        {"pause",
         [](platform::test::TestWorld& w) {
             w.engine().postPauseChange(true);
             w.step();
         }},
        {"focus loss",
         [](platform::test::TestWorld& w) {
             w.engine().postFocusChange(false);
             w.step();
         }},
        {"quit", [](platform::test::TestWorld& w) { w.shutdown(); }},
    };
    for (const Case& c : cases) {
        platform::test::TestWorld world;
        // The case name doubles as the key, so a value flushed in an earlier round cannot satisfy
        // a later one.
        PrefStore::setInt(c.name, 1);
        // Gaining focus is the counterpart that must not flush. It is posted and then stepped,
        // just as the leaving events are.
        world.engine().postFocusChange(true);
        world.step();
        EXPECT_FALSE(onDisk(c.name)) << "flushed too early: " << c.name;
        // Needed again because onDisk has just thrown the unsaved value away.
        PrefStore::setInt(c.name, 1);
        c.leave(world);
        EXPECT_TRUE(onDisk(c.name)) << c.name;
    }
}
