/*
 * Pins down how Files reads, writes, moves and creates things on disk, and how it reports trouble.
 * Tests that touch the disk work inside their own TempDirectory. Plain reads, writes, copies and
 * moves log a warning on failure, apart from reading a missing file, while the overloads taking an
 * error_code hand back the cause and log nothing; a log capture checks both. The data directory is
 * state shared by the whole process, so the tests that set it clear it again with an empty path.
 */
#include "platform/storage/Files.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <system_error>

#include "platform/log/Log.h"
#include "platform/storage/TempDirectory.h"

using platform::Files;
using platform::LogSeverity;

namespace {

// Reads without going through Files, in binary mode, so that a byte order mark added by a write
// would show. A file that cannot be opened gives an empty string.
std::string rawBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sets or clears an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // A null value unsets the variable, which is a different case from setting it to an empty
    // string.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before the change below, since the pointer from getenv may no longer hold the old
        // value after setenv.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? ::setenv(name, value, 1) : ::unsetenv(name);
    }
    // A variable that did not exist before is removed again, not left behind as an empty one.
    ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }

private:
    // Only the pointer is kept, so the name must outlive this object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST(Files, ReadsBackWhatWasWrittenWithoutAByteOrderMark) {
    TempDirectory dir;
    const auto file = dir / "a.txt";
    // The longer text goes first so that a write which failed to truncate would leave its tail
    // behind the shorter one.
    ASSERT_TRUE(Files::writeAllText(file, "first, much longer text"));
    ASSERT_TRUE(Files::writeAllText(file, "h\xC3\xA9"));
    EXPECT_EQ(rawBytes(file), "h\xC3\xA9");
    EXPECT_EQ(Files::readAllText(file), "h\xC3\xA9");
    ASSERT_TRUE(Files::writeAllText(file, ""));
    // An empty file reads as an empty string, which is not the same as the nullopt of a failed
    // read.
    EXPECT_EQ(Files::readAllText(file), "");
}

TEST(Files, StripsOneLeadingByteOrderMarkOnly) {
    TempDirectory dir;
    const auto file = dir / "bom.txt";
    // The same three bytes stand at both ends, and only the leading ones may disappear.
    ASSERT_TRUE(Files::writeAllText(file, "\xEF\xBB\xBF{\"a\":1}\xEF\xBB\xBF"));
    EXPECT_EQ(Files::readAllText(file), "{\"a\":1}\xEF\xBB\xBF");
}

TEST(Files, MissingFileReadsAsNothingQuietlyAndUnreadableOneWarns) {
    TempDirectory dir;
    platform::log::Capture capture;
    EXPECT_EQ(Files::readAllText(dir / "missing.txt"), std::nullopt);
    EXPECT_TRUE(capture.entries().empty());
    // A directory exists but cannot be read as text, so it gives an unreadable path without
    // changing permissions.
    EXPECT_EQ(Files::readAllText(dir.path()), std::nullopt);
    EXPECT_EQ(capture.count(LogSeverity::Warning, dir.path().string()), 1);
}

TEST(Files, WriteIntoAMissingDirectoryFailsWithAWarning) {
    TempDirectory dir;
    platform::log::Capture capture;
    // Neither writer creates missing parents. Each logs one warning naming the file, hence the
    // count of two.
    EXPECT_FALSE(Files::writeAllText(dir / "no/such/a.txt", "x"));
    EXPECT_FALSE(Files::writeAllTextAtomic(dir / "no/such/a.txt", "x"));
    EXPECT_EQ(capture.count(LogSeverity::Warning, "a.txt"), 2);
}

TEST(Files, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    TempDirectory dir;
    const auto file = dir / "save.dat";
    ASSERT_TRUE(Files::writeAllTextAtomic(file, "old"));
    ASSERT_TRUE(Files::writeAllTextAtomic(file, "new"));
    EXPECT_EQ(Files::readAllText(file), "new");
    EXPECT_FALSE(Files::exists(dir / "save.dat.tmp"));
}

TEST(Files, FailedAtomicWriteKeepsTheOldFile) {
    TempDirectory dir;
    const auto file = dir / "save.dat";
    ASSERT_TRUE(Files::writeAllTextAtomic(file, "old"));
    // A directory where the temporary file goes makes the write itself fail.
    std::filesystem::create_directory(dir / "save.dat.tmp");
    EXPECT_FALSE(Files::writeAllTextAtomic(file, "new"));
    // The new text was headed for the .tmp sibling and never reached the step that replaces the
    // target.
    EXPECT_EQ(Files::readAllText(file), "old");
}

TEST(Files, FailedRenameRemovesTheTemporaryFile) {
    TempDirectory dir;
    const auto target = dir / "occupied";
    // A directory with content stands where the file should go: writing occupied.tmp works, but a
    // file cannot be renamed over it, so the failure comes in the last step.
    std::filesystem::create_directories(target / "inside");
    EXPECT_FALSE(Files::writeAllTextAtomic(target, "new"));
    EXPECT_TRUE(std::filesystem::is_directory(target / "inside"));
    EXPECT_FALSE(Files::exists(dir / "occupied.tmp"));
}

TEST(Files, CreateDirectoryMakesParentsAndIgnoresFailure) {
    TempDirectory dir;
    Files::createDirectory(dir / "a/b/c");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "a/b/c"));
    // Repeating the call on an existing directory does no harm.
    Files::createDirectory(dir / "a/b/c");
    ASSERT_TRUE(Files::writeAllText(dir / "file", "x"));
    // A regular file stands in the parent's place, so nothing can be created; the call returns
    // without telling.
    Files::createDirectory(dir / "file/sub");
    EXPECT_FALSE(Files::exists(dir / "file/sub"));
}

TEST(Files, CopyAndMoveAsideReplaceAnOlderCopy) {
    TempDirectory dir;
    const auto file = dir / "prefs.json";
    ASSERT_TRUE(Files::writeAllText(file, "broken"));
    // Puts an older copy where moveAside will go, so the move has to replace it. The suffix is
    // appended to the whole name, giving prefs.json.bad.
    ASSERT_TRUE(Files::writeAllText(dir / "prefs.json.bad", "older"));
    EXPECT_TRUE(Files::copyFile(file, dir / "copy.json"));
    EXPECT_EQ(Files::readAllText(dir / "copy.json"), "broken");
    EXPECT_TRUE(Files::moveAside(file, ".bad"));
    EXPECT_FALSE(Files::exists(file));
    EXPECT_EQ(Files::readAllText(dir / "prefs.json.bad"), "broken");

    platform::log::Capture capture;
    // The file was moved away above, so both calls now lack a source.
    EXPECT_FALSE(Files::moveAside(file, ".bad"));
    EXPECT_FALSE(Files::copyFile(file, dir / "copy.json"));
    EXPECT_EQ(capture.count(LogSeverity::Warning), 2);
}

TEST(Files, DataDirectoryIsChosenThenCreatedOnFirstUse) {
    TempDirectory dir;
    const auto chosen = dir / "nested/data";
    Files::setDataDirectory(chosen);
    // Choosing only remembers the path; the first dataDirectory() call creates it, parents
    // included.
    EXPECT_FALSE(Files::exists(chosen));
    EXPECT_EQ(Files::dataDirectory(), chosen);
    EXPECT_TRUE(std::filesystem::is_directory(chosen));
    // Clears the choice, so that later tests in this process are not left pointing at a removed
    // directory.
    Files::setDataDirectory({});
}

TEST(Files, DefaultDataDirectoryFollowsXdgThenHome) {
    TempDirectory dir;
    const ScopedEnv home("HOME", (dir / "home").c_str());
    {
        const ScopedEnv xdg("XDG_DATA_HOME", (dir / "xdg").c_str());
        // With no explicit choice the next call has to consult the environment again.
        Files::setDataDirectory({});
        EXPECT_EQ(Files::dataDirectory(), dir / "xdg/meadowraid");
        EXPECT_TRUE(std::filesystem::is_directory(dir / "xdg/meadowraid"));
    }
    // Unset, empty and relative all count as no XDG directory, so the path under HOME is used. The
    // cast lets the list have one element type, which a bare nullptr would prevent.
    for (const char* xdg : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        const ScopedEnv unusable("XDG_DATA_HOME", xdg);
        Files::setDataDirectory({});
        EXPECT_EQ(Files::dataDirectory(), dir / "home/.local/share/meadowraid") << (xdg ? xdg : "unset");
    }
    Files::setDataDirectory({});
}

TEST(Files, WorkingDirectoryIsTheProcessOne) {
    EXPECT_EQ(Files::workingDirectory(), std::filesystem::current_path());
}

TEST(Files, ResolveInsideKeepsNamesUnderTheirRoot) {
    const std::filesystem::path root = "/content";
    EXPECT_EQ(Files::resolveInside(root, "Skins/frog"), root / "Skins/frog");
    EXPECT_EQ(Files::resolveInside(root, "a"), root / "a");
    // Dots are refused only when they make up a whole component, so a.b and ...x pass.
    EXPECT_EQ(Files::resolveInside(root, "a.b/...x"), root / "a.b/...x");
    // A .. is refused even where the result would stay under the root, as in Skins/.., and so are
    // empty components, single dots and backslashes. The last entry needs its explicit length:
    // without it the string would end at the zero byte and become "a", which is accepted above.
    const std::string refused[] = {
        "",
        "..",
        "../save.dat",
        "Skins/../../x",
        "Skins/..",
        "/etc/passwd",
        "Skins//frog",
        "Skins/",
        "./Skins",
        "Skins/.",
        "Skins\\frog",
        "..\\x",
        "C:\\x",
        std::string("a\0b", 3),
    };
    for (const auto& relative : refused)
        EXPECT_EQ(Files::resolveInside(root, relative), std::nullopt) << relative;
}

TEST(Files, BoundedReadTellsWhyQuietlyAndStopsAtTheBound) {
    TempDirectory dir;
    // Three bytes of mark and five digits make eight, just the bound used below. The literal is
    // split because the digits would otherwise be read as part of the last hex escape.
    ASSERT_TRUE(Files::writeAllText(dir / "fits",
                                    "\xEF\xBB\xBF"
                                    "12345"));
    ASSERT_TRUE(Files::writeAllText(dir / "large", std::string(200 * 1024, 'x')));
    struct Case {
        const char* name;
        std::filesystem::path path;
        // Holds nullopt where the read is expected to fail.
        std::optional<std::string> text;
        std::error_code error;
    };
    const Case cases[] = {
        {"within the bound, its mark removed", dir / "fits", "12345", {}},
        {"larger than the bound", dir / "large", std::nullopt,
         std::make_error_code(std::errc::file_too_large)},
        {"missing", dir / "missing", std::nullopt,
         std::make_error_code(std::errc::no_such_file_or_directory)},
        {"a directory", dir.path(), std::nullopt, std::make_error_code(std::errc::is_a_directory)},
    };
    platform::log::Capture capture;
    for (const Case& c : cases) {
        // Starts with an unrelated error, so a success must clear it and a failure must overwrite
        // it.
        std::error_code error = std::make_error_code(std::errc::io_error);
        EXPECT_EQ(Files::readAllText(c.path, 8, error), c.text) << c.name;
        EXPECT_EQ(error, c.error) << c.name;
    }
    std::error_code error;
    // The bound is inclusive: 204800 bytes are read whole under a bound of 204800.
    EXPECT_EQ(Files::readAllText(dir / "large", 200 * 1024, error)->size(), 200u * 1024)
        << "exactly the bound";
    EXPECT_TRUE(capture.entries().empty());
}

TEST(Files, QuietAtomicWriteGivesTheCauseAndLogsNothing) {
    TempDirectory dir;
    platform::log::Capture capture;
    std::error_code error;
    EXPECT_FALSE(Files::writeAllTextAtomic(dir / "no/such/a.txt", "x", error));
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    // Reuses the variable that still holds the last failure, to show that success clears it.
    EXPECT_TRUE(Files::writeAllTextAtomic(dir / "a.txt", "x", error));
    EXPECT_FALSE(error);
    EXPECT_TRUE(capture.entries().empty());
}

TEST(Files, MovingAsideKeepingOlderCopiesKeepsTheOldestAndLetsTheNewestGiveWay) {
    TempDirectory dir;
    const auto file = dir / "save.dat";
    platform::log::Capture capture;
    std::error_code error;
    // Each round writes the name it expects to end up under, so the contents read later tell which
    // copy sits where.
    for (const char* name : {"save.dat.bad", "save.dat.bad.2", "save.dat.bad.3"}) {
        ASSERT_TRUE(Files::writeAllText(file, name));
        EXPECT_EQ(Files::moveAsideKeepingOlder(file, ".bad", 3, error), dir / name);
        EXPECT_FALSE(Files::exists(file));
    }
    ASSERT_TRUE(Files::writeAllText(file, "fourth"));
    // The limit of 3 includes the plain .bad, so all places are taken: the fourth copy replaces
    // .bad.3 and the two older ones stay.
    EXPECT_EQ(Files::moveAsideKeepingOlder(file, ".bad", 3, error), dir / "save.dat.bad.3");
    EXPECT_FALSE(Files::exists(file));
    EXPECT_EQ(Files::readAllText(dir / "save.dat.bad"), "save.dat.bad");
    EXPECT_EQ(Files::readAllText(dir / "save.dat.bad.2"), "save.dat.bad.2");
    EXPECT_EQ(Files::readAllText(dir / "save.dat.bad.3"), "fourth");
    EXPECT_FALSE(Files::exists(dir / "save.dat.bad.4"));

    EXPECT_EQ(Files::moveAsideKeepingOlder(dir / "missing", ".bad", 3, error), std::nullopt);
    EXPECT_EQ(error, std::errc::no_such_file_or_directory);
    EXPECT_TRUE(capture.entries().empty());
}

TEST(Files, MovingAsideKeepingOlderCopiesTakesWhatCannotBeReadAndCountsALinkAsTaken) {
    TempDirectory dir;
    const auto file = dir / "save.dat";
    // A directory with content stands in for a save that cannot be read as text; it is moved
    // whole.
    std::filesystem::create_directories(file / "inside");
    // The link leads nowhere, so a check that follows links would call the name free. It must
    // count as taken, which sends the move on to .bad.2 and leaves the link in place.
    std::filesystem::create_symlink(dir / "nowhere", dir / "save.dat.bad");
    std::error_code error;
    EXPECT_EQ(Files::moveAsideKeepingOlder(file, ".bad", 2, error), dir / "save.dat.bad.2");
    EXPECT_TRUE(std::filesystem::is_directory(dir / "save.dat.bad.2/inside"));
    EXPECT_TRUE(std::filesystem::is_symlink(dir / "save.dat.bad"));
}
