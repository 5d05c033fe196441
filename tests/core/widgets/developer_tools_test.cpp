/*
 * Checks the tools used while building levels: screenshot names, the stored test level, a text
 * that types itself out, and the tool that saves a preview picture of one level after another. The
 * preview tests redirect the data directory, content root and preferences to test data, register a
 * small gameplay scene and open it through the navigator. From there the tool moves on by itself,
 * steered by the saved level and the static flag goNext, and the test steps the world until both
 * flag and navigator are at rest.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "core/AssetManager.h"
#include "core/AutoScreenshot.h"
#include "core/DoTextTest.h"
#include "core/Profile.h"
#include "core/Scene.h"
#include "core/SceneNames.h"
#include "core/Screenshoot.h"
#include "core/TestConfig.h"
#include "platform/assets/Resources.h"
#include "platform/prefs/PrefStore.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneLoader.h"
#include "platform/storage/Files.h"
#include "platform/text/WallClock.h"
#include "platform/ui/Text.h"
#include "tests/core/CoreTest.h"
#include "tests/core/navigator/NavigatorTest.h"
#include "tests/platform/storage/TempDirectory.h"

namespace {

using Kivo::AutoScreenshot;
using Kivo::Profile;
using Kivo::SceneID;

class DeveloperToolsTest : public core_test::CoreTest {};

TEST_F(DeveloperToolsTest, AScreenshotIsNamedByLevelAndLocalTime) {
    // The fixed clock makes the name predictable. Date and time parts are padded to two digits,
    // while the level is not padded in a screenshot name; a preview pads it to three digits, so 7
    // becomes 007 and 123 stays as it is.
    platform::FakeWallClock clock{{2026, 3, 14, 9, 26, 53}};
    Profile::Instance()->SetLevel(7);
    EXPECT_EQ(Kivo::Screenshoot::ScreenShotName(), "Screenshots/screen_7_2026-03-14_09-26-53.png");
    EXPECT_EQ(AutoScreenshot::PreviewPath(7), "Preview/Level_007.png");
    EXPECT_EQ(AutoScreenshot::PreviewPath(123), "Preview/Level_123.png");
}

TEST_F(DeveloperToolsTest, TheEditorsTestLevelIsATextPreference) {
    // An unset preference reads as an empty string, so callers need no separate check for a
    // missing key.
    EXPECT_EQ(Kivo::TestConfig::TestLevelName(), "");
    Kivo::TestConfig::SetTestLevelName("Levels/Level04_bonus");
    EXPECT_EQ(platform::PrefStore::getString("PlayFromEditorLevel"), "Levels/Level04_bonus");
    EXPECT_EQ(Kivo::TestConfig::TestLevelName(), "Levels/Level04_bonus");
}

TEST_F(DeveloperToolsTest, TheTextTestTypesItsLineOverTenSeconds) {
    platform::Object* holder = platform::Object::create("Label");
    auto* label = holder->addComponent<platform::ui::Text>();
    holder->addComponent<Kivo::DoTextTest>()->text = label;
    world.run(5.0);
    const std::string line = Kivo::DoTextTest::kLine;
    EXPECT_FALSE(label->text().empty());
    EXPECT_LT(label->text().size(), line.size());
    // rfind with position 0 can only match at the start, so this is a prefix test: the label shows
    // the line's beginning, not some other part of it.
    EXPECT_EQ(line.rfind(label->text(), 0), 0u) << "a beginning of the line";
    // Together the two runs last 10.1 seconds, just past the end of the typing.
    world.run(5.1);
    EXPECT_EQ(label->text(), line);
}

// The navigator of the first scene, a gameplay scene holding AutoScreenshot, the five-entry level list
// of the core fixtures, and a data directory with a "Preview" folder.
class AutoScreenshotTest : public navigator_test::NavigatorTest {
protected:
    AutoScreenshotTest() {
        platform::Files::setDataDirectory(data.path());
        platform::PrefStore::reset();
        std::filesystem::create_directory(data / "Preview");
        // The root has to change before ReloadLevelList, or the list would still come from the
        // shipped content.
        platform::Resources::setContentRoot(std::filesystem::path(MEADOWRAID_TEST_DATA) / "core" /
                                            "Resources");
        Kivo::AssetManager::ReloadLevelList();
        // The flag is static and is false once a walk has ended, so each test must switch it on
        // again.
        AutoScreenshot::goNext = true;
        const std::string name = Kivo::SceneNames::GetSceneName(SceneID::Gameplay);
        // The builder keeps its own copy of the name, because it runs when the scene is opened,
        // long after this constructor's local is gone.
        platform::SceneLoader::registerScene(name, [name](platform::SceneRef) {
            platform::Object* root = platform::Object::create(name + "Root");
            root->addComponent<Kivo::Scene>()->aliveAfterClose = false;
            root->addComponent<AutoScreenshot>();
        });
    }
    ~AutoScreenshotTest() override {
        world.shutdown();  // the last save and preferences still go to the temporary directory
        // The shipped root comes back before the list is reloaded, the reverse of the setup, so
        // later tests see the shipped levels again.
        platform::Resources::setContentRoot(shippedRoot);
        Kivo::AssetManager::ReloadLevelList();
        AutoScreenshot::goNext = true;
        platform::PrefStore::reset();
        platform::Files::setDataDirectory({});
    }

    // Opens the gameplay scene and lets the tool walk the list to its end.
    void PlayFrom(int level) {
        Profile::Instance()->SetLevel(level);
        Navigator().OpenScene(SceneID::Gameplay);
        // Stops once the tool has cleared goNext and the navigator is idle. The limit of 2000
        // steps turns a walk that never ends into failed expectations instead of a hanging test.
        for (int i = 0; i < 2000 && (AutoScreenshot::goNext || !Idle()); ++i) world.step();
        Frames(5);
    }
    std::vector<std::string> Previews() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(data / "Preview"))
            files.push_back(entry.path().filename().string());
        // Directory iteration has no fixed order, so the names are sorted; the three-digit padding
        // makes that the level order too.
        std::sort(files.begin(), files.end());
        return files;
    }

    TempDirectory data;
    // This initialiser runs before the constructor body replaces the root, so it holds the value
    // to restore.
    const std::filesystem::path shippedRoot = platform::Resources::contentRoot();
};

TEST_F(AutoScreenshotTest, OnePreviewPerLevelFromTheSavedOneToTheEndOfTheList) {
    PlayFrom(3);
    EXPECT_EQ(Previews(), (std::vector<std::string>{"Level_003.png", "Level_004.png", "Level_005.png"}));
    EXPECT_EQ(Profile::Instance()->Level(), 5);
    EXPECT_FALSE(AutoScreenshot::goNext);
}

TEST_F(AutoScreenshotTest, StartingPastTheListRaisesTheSavedLevelOnceAndStops) {
    PlayFrom(9);
    // Level 9 is already past the five entries, yet its preview is taken, the saved level rises to
    // 10 and one more picture follows. The extra 60 frames show that the level does not keep
    // climbing afterwards.
    EXPECT_EQ(Previews(), (std::vector<std::string>{"Level_009.png", "Level_010.png"}));
    EXPECT_EQ(Profile::Instance()->Level(), 10);
    Frames(60);
    EXPECT_EQ(Profile::Instance()->Level(), 10);
}

}  // namespace
