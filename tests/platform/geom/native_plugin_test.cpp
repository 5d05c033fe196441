/*
 * Tests where NativePlugin looks for a shared library and what it does when it finds none, finds a
 * broken one or lacks an entry point. Each test arranges the search setting, the environment
 * variable and some scratch folders, then constructs a NativePlugin and reads its path, its loaded
 * state and the captured log. The setting and the environment belong to the whole process, so the
 * fixture restores them after each test. Failures are expected to be soft: one logged error and
 * null or empty results, with no exception.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/geom/NativePlugin.h"
#include "platform/log/Log.h"

namespace fs = std::filesystem;
using platform::GeometryPlugin;
using platform::LogSeverity;
using platform::NativePlugin;

namespace {

constexpr const char* kEnv = "MEADOWRAID_PLUGIN_DIR";

// Gives each test its own scratch folders and puts the search setting and environment back afterwards.
class NativePluginSearch : public testing::Test {
protected:
    void SetUp() override {
        // Copied into a string because the pointer from getenv may stop being valid once the
        // variable is changed.
        if (const char* env = std::getenv(kEnv)) savedEnv_ = env;
        // A value set in the developer's shell would otherwise add a folder to the search and
        // change the results.
        unsetenv(kEnv);
        // The process id and test name keep tests that run at the same time out of each other's
        // folders.
        root_ = fs::temp_directory_path() / ("meadowraid-plugins-" + std::to_string(getpid()) + "-" +
                                             testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(root_);
    }
    void TearDown() override {
        NativePlugin::setSearchDir({});
        // The optional tells a variable that was unset from one set to an empty string, so each is
        // put back as it was.
        if (savedEnv_) {
            setenv(kEnv, savedEnv_->c_str(), 1);
        } else {
            unsetenv(kEnv);
        }
        fs::remove_all(root_);
    }

    fs::path folder(const std::string& name) {
        fs::create_directories(root_ / name);
        return root_ / name;
    }
    // A copy of the built plug-in in its own folder, so a test can tell which folder the loader took.
    fs::path folderWithGeometry(const std::string& name) {
        const fs::path dir = folder(name);
        // Takes the library from the last search folder. copy_file throws if the target already
        // exists, so each folder name can be used once per test.
        fs::copy_file(NativePlugin::searchDirs().back() / NativePlugin::fileName("geometry"),
                      dir / NativePlugin::fileName("geometry"));
        return dir;
    }

private:
    fs::path root_;
    std::optional<std::string> savedEnv_;
};

}  // namespace

TEST_F(NativePluginSearch, FoldersComeSettingThenEnvironmentThenExecutableThenBuild) {
    // These folders need not exist: searchDirs only lists candidates, it does not filter them.
    NativePlugin::setSearchDir("/from/setting");
    setenv(kEnv, "/from/env", 1);
    const auto dirs = NativePlugin::searchDirs();
    ASSERT_EQ(dirs.size(), 4u);
    EXPECT_EQ(dirs[0], "/from/setting");
    EXPECT_EQ(dirs[1], "/from/env");
    EXPECT_EQ(dirs[2], fs::read_symlink("/proc/self/exe").parent_path());
    EXPECT_EQ(NativePlugin::fileName("geometry"), "libgeometry.so");

    NativePlugin::setSearchDir({});
    unsetenv(kEnv);
    // An unset entry disappears from the list and leaves no blank path behind, so four folders
    // become two.
    EXPECT_EQ(NativePlugin::searchDirs().size(), 2u);
}

TEST_F(NativePluginSearch, FirstFolderHoldingTheLibraryWins) {
    const fs::path fromSetting = folderWithGeometry("setting");
    const fs::path fromEnv = folderWithGeometry("env");
    setenv(kEnv, fromEnv.c_str(), 1);
    NativePlugin::setSearchDir(fromSetting);
    EXPECT_EQ(NativePlugin("geometry").path().parent_path(), fromSetting);

    // A folder without the library is passed over and the search moves on to the environment's
    // folder; it is not an error.
    NativePlugin::setSearchDir(folder("empty"));
    EXPECT_EQ(NativePlugin("geometry").path().parent_path(), fromEnv);

    setenv(kEnv, folder("also-empty").c_str(), 1);
    const NativePlugin fallback("geometry");
    EXPECT_TRUE(fallback.loaded());
    EXPECT_EQ(fallback.path().parent_path(), NativePlugin::searchDirs().back());
}

TEST_F(NativePluginSearch, MissingLibraryIsOneErrorAndFailsSoft) {
    platform::log::Capture capture;
    const NativePlugin missing("nosuchplugin");
    EXPECT_FALSE(missing.loaded());
    EXPECT_TRUE(missing.path().empty());
    // Asking an unloaded library for an address gives null without logging again: the total below
    // is still one error.
    EXPECT_EQ(missing.address("makeMesh"), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
    EXPECT_EQ(capture.count(LogSeverity::Error, "libnosuchplugin.so"), 1);

    GeometryPlugin geometry{NativePlugin("nosuchplugin")};
    EXPECT_FALSE(geometry.available());
    geometry.makeMesh(std::vector<int32_t>{0, 0});
    EXPECT_EQ(geometry.getVertexCount(), 0);
    EXPECT_EQ(geometry.getIndexCount(), 0);
    // The arrays have the right size for one cell, so they stay untouched because there is no
    // library, not because they are too short.
    std::vector<float> vertices(12, 5.0f);
    std::vector<int32_t> indices(6, 5);
    geometry.getMesh(vertices, indices, 0.1f);
    EXPECT_EQ(vertices, std::vector<float>(12, 5.0f));
    EXPECT_EQ(indices, std::vector<int32_t>(6, 5));
}

TEST_F(NativePluginSearch, UnloadableFileIsOneErrorWithTheLoadersReason) {
    const fs::path dir = folder("broken");
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // loader opens the file.
    std::ofstream(dir / NativePlugin::fileName("broken")) << "not a shared library";
    NativePlugin::setSearchDir(dir);
    platform::log::Capture capture;
    EXPECT_FALSE(NativePlugin("broken").loaded());
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
    EXPECT_EQ(capture.count(LogSeverity::Error, "libbroken.so"), 1);
}

TEST_F(NativePluginSearch, MissingEntryPointIsOneErrorAndNull) {
    const NativePlugin library("geometry");
    ASSERT_TRUE(library.loaded());
    // Opened after loading, so only messages from the lookups are counted.
    platform::log::Capture capture;
    EXPECT_EQ(library.function<void()>("noSuchEntryPoint"), nullptr);
    // The lookup goes by name and does not check the signature. The type given here is not the
    // real one, so the pointer is only compared with null and must not be called.
    EXPECT_NE(library.function<void()>("makeMesh"), nullptr);
    EXPECT_EQ(capture.count(LogSeverity::Error), 1);
    EXPECT_EQ(capture.count(LogSeverity::Error, "noSuchEntryPoint"), 1);
}

TEST_F(NativePluginSearch, OnlyPlainNamesAreLookedUp) {
    folderWithGeometry("sub");
    // The empty name, dot names and names with either kind of slash are refused, so a name cannot
    // lead out of the search folders.
    for (const char* name : {"", ".", "..", "sub/geometry", "../geometry", "/tmp/geometry", "a\\b"}) {
        SCOPED_TRACE(name);
        platform::log::Capture capture;
        EXPECT_FALSE(NativePlugin(name).loaded());
        EXPECT_EQ(capture.count(LogSeverity::Error, "not a plain library name"), 1);
    }
}

TEST_F(NativePluginSearch, MovingHandsOverTheOpenLibrary) {
    NativePlugin first("geometry");
    ASSERT_TRUE(first.loaded());
    // Copied before the move, because first should not be asked for its path afterwards.
    const fs::path path = first.path();
    NativePlugin second = std::move(first);
    EXPECT_TRUE(second.loaded());
    EXPECT_EQ(second.path(), path);
    EXPECT_NE(second.function<void()>("makeMesh"), nullptr);
    NativePlugin third;
    EXPECT_FALSE(third.loaded());
    // Covers move assignment into an object that holds no library; the line for second covers move
    // construction.
    third = std::move(second);
    EXPECT_EQ(third.path(), path);
}
