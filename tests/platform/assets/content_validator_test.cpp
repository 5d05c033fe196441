// The content check goes through every file of a content set however broken each one is, reads its
// layer settings, runs the set's own rules, and warns where a trigger is moved without a body.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/ContentReader.h"
#include "platform/assets/ContentValidator.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "tests/support/TestWorld.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// Each test writes a small content set under `assets`, validates that folder, then compares the
// report and the captured log with what it wrote.
class ContentValidatorTest : public EngineTest {
protected:
    // The folders come first because an output stream does not create them. The stream is a
    // temporary, so the file is flushed and closed when the statement ends, before validation can
    // read it.
    void write(const fs::path& file, const std::string& text) {
        fs::create_directories((assets / file).parent_path());
        std::ofstream(assets / file) << text;
    }

    // A folder of the test's own: ctest runs tests side by side.
    fs::path assets = fs::path(testing::TempDir()) / "validated" /
                      testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(ContentValidatorTest, GoesOnPastFilesTheReaderRefuses) {
    // Clears what an earlier run left in the same temporary folder; a leftover file would change
    // the exact file and error counts below.
    fs::remove_all(assets);
    std::string deep;
    // Each repeat opens an object and a list, so this text nests 80,000 levels, far beyond the
    // limit of 256.
    for (int i = 0; i < 40000; ++i) deep += R"({"children":[)";
    for (int i = 0; i < 40000; ++i) deep += "]}";
    // The number starts at column 21, which is the position the expected message gives.
    write("Resources/Huge.tpl.json", R"({"name":"A","scale":1e309})");
    write("Resources/Deep.tpl.json", deep);
    write("Scenes/Deep.scene.json", R"({"roots":[)" + deep + "]}");
    write("Resources/Fine.tpl.json", R"({"tag":"Kept"})");
    write("Layers.json", R"({"layers": [], "contacts": {}})");

    log::Capture log;
    const ContentReport report = validateContent(assets);
    // Five files are written and four are broken. The refused ones still count as files, and the
    // fine template adds no error.
    EXPECT_EQ(report.files, 5);
    EXPECT_EQ(report.errors, 4);
    EXPECT_EQ(log.count(LogSeverity::Error, "Huge.tpl.json: $: not valid JSON at line 1, column 21"), 1);
    EXPECT_EQ(log.count(LogSeverity::Error, "Deep.tpl.json: $: nested deeper than 256 levels"), 1);
    EXPECT_EQ(log.count(LogSeverity::Error, "Scenes/Deep.scene.json: $: nested deeper than 256 levels"), 1);
    EXPECT_EQ(log.count(LogSeverity::Error, "Layers.json: $.layers: expected a list of 32, got 0"), 1);
}

TEST_F(ContentValidatorTest, RunsTheSetsOwnRulesWithItsLayerSettings) {
    fs::remove_all(assets);
    Json names = Json::array();
    for (int i = 0; i < Physics::kLayerCount; ++i)
        names.push_back(std::string("L").append(std::to_string(i)));
    // Names the layers "L0", "L1" and so on, one for each layer, and lists L2 as the single
    // contact of L1. L1 is not in its own list, so the pair (1, 1) must not collide.
    write("Layers.json", Json{{"layers", names}, {"contacts", {{"L1", {"L2"}}}}}.dump());

    ContentSet seen;
    int wrongLayers = 0;
    // The first rule copies the set it is given so that it can be examined afterwards. The second
    // asks `Physics`, not the set, which gives the right answer only if the layer settings were
    // applied before the rules ran.
    const ContentCheck checks[] = {
        [&](const ContentSet& set) { seen = set; },
        [&](const ContentSet&) {
            if (Physics::layerCollision(1, 1)) {
                ++wrongLayers;
                log::error("L1 must not meet itself");
            }
        },
    };
    const ContentReport report = validateContent(assets, checks);
    EXPECT_EQ(seen.assets, assets);
    EXPECT_TRUE(seen.layersLoaded);
    EXPECT_EQ(Physics::layerFromName("L7"), 7);
    EXPECT_EQ(wrongLayers, 0);
    EXPECT_EQ(report.errors, 0);
}

TEST_F(ContentValidatorTest, WarnsOfATriggerItsAgentMovesWithoutABody) {
    fs::remove_all(assets);
    const std::string zone =
        R"({ "name": "Zone", "components": [{ "type": "SphereCollider", "fields": { "isTrigger": true } }] })";
    // The four files differ in who moves the trigger. Drone's agent carries a child trigger
    // without a body, so it warns; Carried adds a kinematic body and stays quiet; Pad has no
    // agent; in Yard the agent and the trigger sit on one object, which warns too. That makes two
    // warnings.
    write("Resources/Drone.tpl.json",
          R"({ "components": [{ "type": "NavAgent" }], "children": [)" + zone + "] }");
    write(
        "Resources/Carried.tpl.json",
        R"({ "components": [{ "type": "NavAgent" }, { "type": "RigidBody", "fields": { "isKinematic": true } }],
               "children": [)" +
            zone + "] }");
    write("Resources/Pad.tpl.json", R"({ "children": [)" + zone + "] }");
    write("Scenes/Yard.scene.json", R"({ "roots": [{ "name": "Walker", "components": [{ "type": "NavAgent" },
             { "type": "BoxCollider", "fields": { "isTrigger": true } }] }] })");

    log::Capture log;
    // Warnings are not counted as errors, so the report still shows 0.
    EXPECT_EQ(validateContent(assets).errors, 0);
    EXPECT_EQ(log.count(LogSeverity::Warning, "a trigger its NavAgent moves"), 2);
    // The template's root has no "name", so the object path takes "Drone" from the file name.
    EXPECT_EQ(log.count(LogSeverity::Warning, "Drone.tpl.json: Drone/Zone: a trigger its NavAgent moves"), 1);
    EXPECT_EQ(log.count(LogSeverity::Warning, "Scenes/Yard.scene.json: Walker: a trigger its NavAgent moves"),
              1);
}

}  // namespace
}  // namespace platform::test
