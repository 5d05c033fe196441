// The content's layer settings: the game's own file names the layers and turns on only the pairs it
// lists; a bad file is refused a part at a time, each problem one line; a world without one keeps the
// engine's defaults.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/ContentReader.h"
#include "platform/log/Log.h"
#include "platform/physics/LayerSettings.h"
#include "platform/physics/Physics.h"
#include "tests/support/TestWorld.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

class LayerSettingsTest : public EngineTest {
protected:
    // Layers "L0".."L31", Characters on 10 and Trigger on 14, which meet each other only.
    static Json smallSettings() {
        Json names = Json::array();
        for (int i = 0; i < Physics::kLayerCount; ++i)
            names.push_back(std::string("L").append(std::to_string(i)));
        names[10] = "Characters";
        names[14] = "Trigger";
        return {{"layers", names}, {"contacts", {{"Characters", {"Trigger"}}}}};
    }

    // In a folder of the test's own: ctest runs tests side by side.
    fs::path write(const std::string& text, const std::string& folder) {
        const fs::path file = fs::path(testing::TempDir()) / "layer-settings" / folder / "Layers.json";
        fs::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

    static bool untouched() {
        return Physics::layerFromName("Characters") == -1 && Physics::layerName(0) == "Default" &&
               Physics::layerCollision(13, 15);
    }
};

TEST_F(LayerSettingsTest, TheGamesFileNamesItsLayersAndListsItsContacts) {
    log::Capture log;
    ASSERT_TRUE(LayerSettings::load(fs::path(MEADOWRAID_CONTENT_ROOT) / "Layers.json"));
    EXPECT_EQ(log.count(LogSeverity::Warning), 0);
    EXPECT_EQ(Physics::layerFromName("Characters"), 10);
    EXPECT_EQ(Physics::layerName(30), "Barrier");
    EXPECT_EQ(Physics::layerName(3), "");
    EXPECT_TRUE(Physics::layerCollision(10, 14));   // babies set off triggers
    EXPECT_TRUE(Physics::layerCollision(14, 10));   // from either side
    EXPECT_TRUE(Physics::layerCollision(18, 18));   // props knock props
    EXPECT_FALSE(Physics::layerCollision(15, 13));  // a gunman's bullet passes guards
    EXPECT_FALSE(Physics::layerCollision(0, 0));    // a pair the file does not list raises nothing
    EXPECT_FALSE(Physics::layerCollision(10, 10));
}

TEST_F(LayerSettingsTest, WithoutTheFileTheWorldKeepsItsDefaults) {
    EXPECT_TRUE(untouched());
    log::Capture log;
    EXPECT_FALSE(LayerSettings::load(fs::path(testing::TempDir()) / "nowhere" / "Layers.json"));
    EXPECT_EQ(log.count(LogSeverity::Warning, "Layers.json: no layer settings"), 1);
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
    EXPECT_TRUE(untouched());
}

struct BadSettings {
    const char* name;
    void (*spoil)(Json& settings);
    const char* line;  // after "Layers.json: "
    bool applied;      // the rest of the file still took effect
};

void PrintTo(const BadSettings& c, std::ostream* out) {
    *out << c.name;
}

const BadSettings kBad[] = {
    {"TooFewNames", [](Json& s) { s["layers"].erase(31); }, "$.layers: expected a list of 32, got 31", false},
    {"NameNotAString", [](Json& s) { s["layers"][4] = 4; }, "$.layers[4]: expected a string, got an integer",
     false},
    {"NameTwice", [](Json& s) { s["layers"][20] = "Trigger"; },
     "$.layers[20]: \"Trigger\" already names layer 14", false},
    {"NoContacts", [](Json& s) { s.erase("contacts"); }, "$: needs \"contacts\"", false},
    {"ContactsNotAnObject", [](Json& s) { s["contacts"] = Json::array(); },
     "$.contacts: expected an object of layer names, got a list", false},
    {"UnknownLayerWithPartners", [](Json& s) { s["contacts"]["Charcters"] = {"L3"}; },
     "$.contacts.Charcters: no layer is named \"Charcters\"", true},
    {"UnknownPartner",
     [](Json& s) {
         s["contacts"]["Characters"] = {"Trigr", "Trigger"};
     },
     "$.contacts.Characters[0]: no layer is named \"Trigr\"", true},
    {"UnnamedLayerAsPartner", [](Json& s) { s["contacts"]["L5"] = {""}; },
     "$.contacts.L5[0]: no layer is named \"\"", true},
    {"UnknownKey", [](Json& s) { s["gravity"] = -9.81; }, "$.gravity: unknown key \"gravity\"", true},
};

class BadLayerSettings : public LayerSettingsTest, public testing::WithParamInterface<BadSettings> {};

TEST_P(BadLayerSettings, AreOneLineAndSpoilOnlyTheirPart) {
    const BadSettings& c = GetParam();
    Json settings = smallSettings();
    c.spoil(settings);
    log::Capture log;
    EXPECT_EQ(LayerSettings::load(write(settings.dump(), c.name)), c.applied);
    ASSERT_EQ(log.count(LogSeverity::Error), 1);
    EXPECT_EQ(log.count(LogSeverity::Error, std::string("Layers.json: ") + c.line), 1)
        << log.entries().front().text;
    if (c.applied) {
        EXPECT_EQ(Physics::layerFromName("Characters"), 10);
        EXPECT_TRUE(Physics::layerCollision(10, 14));
        EXPECT_FALSE(Physics::layerCollision(13, 15));
    } else {
        EXPECT_TRUE(untouched());
    }
}

INSTANTIATE_TEST_SUITE_P(Content, BadLayerSettings, testing::ValuesIn(kBad),
                         [](const testing::TestParamInfo<BadSettings>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LayerSettingsTest, AFileTheReaderRefusesChangesNothing) {
    log::Capture log;
    EXPECT_FALSE(LayerSettings::load(write(R"({ "layers": [1e309], "contacts": {} })", "Refused")));
    EXPECT_EQ(log.count(LogSeverity::Error, "Layers.json: $: not valid JSON at line 1, column 14"), 1);
    EXPECT_TRUE(untouched());
}

}  // namespace
}  // namespace platform::test
