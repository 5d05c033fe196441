/*
 * Takes scene files from disk to live objects. Most of the tests register a folder, load a scene
 * by its name and step the world until it is there, then inspect the roots, references and log.
 * The refusal test calls the builder directly, since it needs just the returned objects and the
 * error line. Between them they cover a sound scene, one with broken parts and one that cannot be
 * read at all.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "platform/log/Log.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "tests/platform/assets/AssetTest.h"
#include "tests/platform/assets/FixtureTypes.h"

namespace platform::test {
namespace {

class SceneFilesTest : public AssetTest {
protected:
    // Loads beside what is already open and expects a single world step to finish it. The checks
    // are `EXPECT` because googletest's `ASSERT` returns without a value and cannot be used in a
    // function that returns one.
    SceneRef load(const std::string& name) {
        SceneLoadOp op = SceneLoader::loadAdditiveAsync(name);
        world.step();
        EXPECT_TRUE(op.done());
        EXPECT_FALSE(op.failed());
        return op.scene();
    }
};

TEST_F(SceneFilesTest, ASceneFileLoadsByItsNameWithItsReferences) {
    // Returns how many scene files it registered. The name is the file's name without
    // ".scene.json".
    EXPECT_EQ(registerSceneFiles(fixtureAssets() / "Scenes"), 1);
    ASSERT_TRUE(SceneLoader::hasScene("TestMenu"));

    log::Capture log;
    SceneRef scene = load("TestMenu");
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
    const std::vector<Object*> roots = scene.rootObjects();
    ASSERT_EQ(roots.size(), 2u);
    EXPECT_EQ(roots[0]->name(), "Hub");
    Object& canvas = *roots[1];
    EXPECT_TRUE(canvas.activeInHierarchy());

    auto* mover = canvas.getComponent<TestMover>();
    // The creation hook ran once for the loaded object.
    EXPECT_EQ(mover->creations, 1);
    EXPECT_EQ(mover->target.get(), canvas.transform().findChild("Panel/Button"));
    EXPECT_EQ(mover->buddy.get(), roots[0]);

    // The hub set its static instance while the scene came to life, so the panel's button reaches it.
    auto* panel = canvas.transform().findChild("Panel")->object().getComponent<TestMover>();
    // The skip count starts at 0, so 1 shows that the event arrived exactly once.
    panel->onArrive.raise();
    EXPECT_EQ(roots[0]->getComponent<TestHub>()->skips, 1);

    // Every load builds fresh objects.
    SceneRef again = load("TestMenu");
    EXPECT_NE(again.rootObjects()[1], roots[1]);
}

TEST_F(SceneFilesTest, ABadSceneFileLoadsWhatItCan) {
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "Scenes";
    std::filesystem::create_directories(folder);
    // Holds two faults: an unknown component beside a good one, and a root that is the number 5.
    // The first costs just that component and the second just that root, so one root with its
    // counter remains.
    std::ofstream(folder / "Broken.scene.json")
        << R"({ "roots": [{ "name": "Kept", "components": [{ "type": "Nope" }, { "type": "TestCounter" }] }, 5] })";
    ASSERT_EQ(registerSceneFiles(folder), 1);

    log::Capture log;
    SceneRef scene = load("Broken");
    EXPECT_EQ(log.count(LogSeverity::Error,
                        "Scenes/Broken.scene.json: $.roots[0].components[0].type: unknown component type"),
              1);
    EXPECT_EQ(log.count(LogSeverity::Error, "Scenes/Broken.scene.json: $.roots[1]: expected an object"), 1);
    ASSERT_EQ(scene.rootObjects().size(), 1u);
    EXPECT_NE(scene.rootObjects()[0]->getComponent<TestCounter>(), nullptr);
}

TEST_F(SceneFilesTest, ASceneTheReaderRefusesIsOneLineAndLoadsEmpty) {
    std::string deep = R"({"roots":[)";
    // Each repeat opens an object and a list, and the lines after it close them in reverse, so the
    // text is valid JSON and fails for its depth alone.
    for (int i = 0; i < 40000; ++i) deep += R"({"name":"A","children":[)";
    for (int i = 0; i < 40000; ++i) deep += "]}";
    deep += "]}";
    const std::pair<std::string, std::string> cases[] = {
        {R"({ "roots": [{ "name": "A", "scale": 1e309 }] })",
         "Scenes/Refused.scene.json: $: not valid JSON at line 1, column 37: number overflow parsing "
         "'1e309'"},
        {deep, "Scenes/Refused.scene.json: $: nested deeper than 256 levels"},
    };
    const std::filesystem::path folder = std::filesystem::path(testing::TempDir()) / "RefusedScenes";
    std::filesystem::create_directories(folder);
    for (const auto& [text, line] : cases) {
        SCOPED_TRACE(line);
        // Opening the stream empties the file, so each case replaces the one before. It closes at
        // the end of the statement, ahead of the build.
        std::ofstream(folder / "Refused.scene.json") << text;
        // A new capture for each case, so the count of one error starts from zero.
        log::Capture log;
        // The second argument is the name the error line shows in place of the temporary path.
        EXPECT_TRUE(buildSceneFile(folder / "Refused.scene.json", "Scenes/Refused.scene.json").empty());
        ASSERT_EQ(log.count(LogSeverity::Error), 1);
        EXPECT_EQ(log.count(LogSeverity::Error, line), 1) << log.entries().front().text;
    }
}

}  // namespace
}  // namespace platform::test
