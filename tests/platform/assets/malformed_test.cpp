// Broken content is refused one problem at a time: each gives exactly one error line naming the file, the
// JSON path and the reason, and the rest of the file still loads.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/assets/Resources.h"
#include "platform/assets/Templates.h"
#include "platform/log/Log.h"
#include "tests/platform/assets/AssetTest.h"
#include "tests/platform/assets/FixtureTypes.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// One broken file and the single error it must give. In the template cases that still load, the
// root also holds a `TestMover` whose count is 3, which proves that the good part arrived.
struct Malformed {
    const char* name;
    // Also the start of the expected error line, so it is written with forward slashes and its
    // full suffix.
    const char* file;  // inside the content root
    // A borrowed pointer: the text must outlive the table. Literals do, and the deep case points
    // into `kNested`.
    const char* text;
    // Matched as a part of the message, so a case may leave out the end of a long reason.
    const char* line;      // what the one error line holds after "file: "
    bool refused = false;  // nothing of the file loads
};

// googletest finds this overload by argument lookup, so it has to stay in the namespace of
// `Malformed`. It keeps failure output to the case's name instead of a dump of the struct's bytes.
void PrintTo(const Malformed& c, std::ostream* out) {
    *out << c.name;
}

// Objects nested in "children" 40,000 deep: far past any stack, were the builder to follow them down.
std::string nestedObjects(int depth) {
    std::string text;
    // One repeat adds two levels, an object and its list, and 13 characters. The closing loop must
    // run the same number of times, or the text would fail as invalid JSON rather than for its
    // depth.
    for (int i = 0; i < depth; ++i) text += R"({"children":[)";
    text += R"({"name":"Leaf"})";
    for (int i = 0; i < depth; ++i) text += "]}";
    return text;
}
// Must stay above `kCases`, which stores its `c_str()`: objects in one source file are initialised
// from top to bottom, so the string is built before the table takes the pointer. Being constant,
// it never reallocates under that pointer.
const std::string kNested = nestedObjects(40000);

// Columns count from 1: in BadJson the stray "}" is the 19th character, and in NumberBeyondADouble
// the number begins at the 25th. An index in a path counts from 0, so `points[1][1]` is the "x" in
// the second point. EnumOutOfRange uses 3 because `TestKind` has just 0, 1 and 5: a number between
// the lowest and the highest value is still refused. An empty "object" means the file's root,
// which is why MissingComponentOnTarget reports the root.
const Malformed kCases[] = {
    {"BadJson", "Bad/Json.tpl.json", "{ \"components\": [ }", "$: not valid JSON at line 1, column 19", true},
    {"NumberBeyondADouble", "Bad/Huge.tpl.json", R"({ "name": "A", "scale": 1e309 })",
     "$: not valid JSON at line 1, column 25: number overflow parsing '1e309'", true},
    {"NumberBeyondADoubleInAnAsset", "Bad/Huge.asset.json",
     R"({ "type": "SkinTest", "fields": { "tint": [-1e400, 0, 0] } })",
     "$: not valid JSON at line 1, column 44: number overflow parsing '-1e400'", true},
    // Level 257 opens with the 129th "{" (two levels a repeat), at column 128 * 13 + 1.
    {"NestedTooDeep", "Bad/Deep.tpl.json", kNested.c_str(),
     "$: nested deeper than 256 levels at line 1, column 1665", true},
    {"UnknownComponent", "Bad/Unknown.tpl.json",
     R"({ "components": [{ "type": "Nope" }, { "type": "TestMover", "fields": { "count": 3 } }] })",
     "$.components[0].type: unknown component type \"Nope\""},
    {"UnknownField", "Bad/Field.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "sped": 2, "count": 3 } }] })",
     "$.components[0].fields.sped: TestMover has no field \"sped\""},
    {"UnknownKey", "Bad/Key.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "count": 3 } }], "childs": [] })",
     "$.childs: unknown key \"childs\""},
    {"WrongType", "Bad/Type.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "speed": "fast", "count": 3 } }] })",
     "$.components[0].fields.speed: expected a number, got a string"},
    {"WrongTypeInAList", "Bad/List.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "points": [[0, 0, 0], [1, "x", 2]], "count": 3 } }] })",
     "$.components[0].fields.points[1][1]: expected a number, got a string"},
    {"UnknownEase", "Bad/Ease.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "ease": "OutBak", "count": 3 } }] })",
     "$.components[0].fields.ease: unknown value \"OutBak\""},
    {"UnknownShader", "Bad/Shader.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "shader": { "asset": "Builtin/glow" }, "count": 3 } }] })",
     "$.components[0].fields.shader.asset: no shader \"Builtin/glow\""},
    {"EnumOutOfRange", "Bad/Enum.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "kind": 3, "count": 3 } }] })",
     "$.components[0].fields.kind: 3 is not a value of this enumeration"},
    {"DanglingReference", "Bad/Dangling.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "target": { "object": "Nowhere" }, "count": 3 } }] })",
     "$.components[0].fields.target.object: no object \"Nowhere\" in this file"},
    {"MissingComponentOnTarget", "Bad/NoCounter.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "counter": { "object": "" }, "count": 3 } }] })",
     "$.components[0].fields.counter: the file's root has no TestCounter"},
    {"DotDotPath", "Bad/DotDot.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "skin": { "asset": "../Skins/frog" }, "count": 3 } }] })",
     "$.components[0].fields.skin.asset: refused resource path \"../Skins/frog\""},
    {"AbsolutePath", "Bad/Absolute.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "shotTemplate": { "template": "/etc/passwd" }, "count": 3 } }] })",
     "$.components[0].fields.shotTemplate.template: refused resource path \"/etc/passwd\""},
    {"MissingAsset", "Bad/NoSkin.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "skin": { "asset": "Skins/none" }, "count": 3 } }] })",
     "$.components[0].fields.skin.asset: no data asset \"Skins/none\""},
    {"AssetOfAnotherType", "Bad/Heal.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "skin": { "asset": "Skills/heal" }, "count": 3 } }] })",
     "$.components[0].fields.skin.asset: \"Skills/heal\" is not a SkinTest"},
    {"UnknownOperation", "Bad/Operation.tpl.json",
     R"({ "components": [{ "type": "TestCounter" }, { "type": "TestMover", "fields": { "count": 3,
          "onArrive": [{ "object": "", "component": "TestCounter", "operation": "Jump" }] } }] })",
     "$.components[1].fields.onArrive[0].operation: TestCounter has no operation \"Jump\""},
    {"ConstantOfTheWrongKind", "Bad/Argument.tpl.json",
     R"({ "components": [{ "type": "TestCounter" }, { "type": "TestMover", "fields": { "count": 3,
          "onArrive": [{ "object": "", "component": "TestCounter", "operation": "Add", "argument": "two" }] } }] })",
     "$.components[1].fields.onArrive[0].argument: TestCounter.Add takes an int, got a string"},
    {"InstanceOfItself", "Bad/Loop.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "count": 3 } }], "children": [{ "template": "Bad/Loop" }] })",
     "$.children[0].template: template \"Bad/Loop\" would hold an instance of itself"},
    {"OverrideOfAMissingObject", "Bad/Override.tpl.json",
     R"({ "components": [{ "type": "TestMover", "fields": { "count": 3 } }],
          "children": [{ "template": "Skills/shot", "overrides": [{ "object": "Barrel", "active": false }] }] })",
     "$.children[0].overrides[0].object: no object \"Barrel\" in this instance"},
    {"TransformAsAComponent", "Bad/Transform.tpl.json",
     R"({ "components": [{ "type": "Transform" }, { "type": "TestMover", "fields": { "count": 3 } }] })",
     "$.components[0].type: every object has its Transform"},
    {"DataAssetWrongType", "Bad/Skin.asset.json",
     R"({ "type": "SkinTest", "fields": { "label": 5, "tint": [1, 0, 0] } })",
     "$.fields.label: expected a string, got an integer"},
    {"DataAssetUnknownType", "Bad/Thing.asset.json", R"({ "type": "Thing", "fields": {} })",
     "$.type: unknown data asset type \"Thing\"", true},
    {"DataAssetReferringToAnObject", "Bad/Model.asset.json",
     R"({ "type": "SkinTest", "fields": { "model": { "object": "" } } })",
     "$.fields.model.object: this file has no objects to refer to"},
};

// Runs once for each row of `kCases`, with a content root that holds the broken file and two sound
// ones.
class MalformedTest : public AssetTest, public testing::WithParamInterface<Malformed> {
protected:
    // The base sets up first, then the files are written, and last the content root is moved to
    // them, so the loads in the test read this folder and not the shared fixture content.
    void SetUp() override {
        AssetTest::SetUp();
        // The case's name keeps the folders apart, so cases running side by side do not overwrite
        // each other's files.
        root = fs::path(testing::TempDir()) / "malformed" / GetParam().name;
        // Two sound files that some cases point at: AssetOfAnotherType needs an asset that exists
        // but is no skin, and OverrideOfAMissingObject needs a template that loads but has no
        // "Barrel".
        write("Skills/heal.asset.json", R"({ "type": "TestHealSkill" })");
        write("Skills/shot.tpl.json", R"({ "components": [{ "type": "TestMover" }] })");
        write(GetParam().file, GetParam().text);
        Resources::setContentRoot(root);
    }

    // Creates the missing folders of the relative path, so "Bad/Heal.tpl.json" makes "Bad" under
    // the root first. `root` has to be set before the first call.
    void write(const fs::path& file, const char* text) {
        fs::create_directories((root / file).parent_path());
        std::ofstream(root / file) << text;
    }

    // Empty until `SetUp` gives it the case's folder.
    fs::path root;
};

// Loads the broken file by its resource path, then checks three things in turn: exactly one log
// entry, its wording, and what survived of the file.
TEST_P(MalformedTest, GivesOneErrorLineAndLoadsTheRest) {
    const Malformed& c = GetParam();
    const std::string file = c.file;
    const bool isAsset = file.ends_with(".asset.json");
    // Cuts at the first dot, since resource paths carry no suffix: "Bad/Json.tpl.json" becomes
    // "Bad/Json". A case's folder or base name must therefore hold no dot.
    const std::string path = file.substr(0, file.find('.'));

    log::Capture log;
    // Just one of the two is loaded and the other stays empty, so the refused check below can test
    // both at once.
    Ref<Object> tpl;
    Ref<DataAsset> asset;
    if (isAsset) {
        asset = Resources::load<DataAsset>(path);
    } else {
        tpl = Resources::load<Object>(path);
    }

    const auto errors = log.entries();
    // Stops the test here unless there is exactly one error, because the lines below read the
    // first and last entries and need the list not to be empty.
    ASSERT_EQ(log.count(LogSeverity::Error), 1) << (errors.empty() ? "" : errors.front().text);
    // Counts entries of any severity, so a warning beside the one error fails the case too.
    EXPECT_EQ(errors.size(), 1u) << errors.back().text;
    // The file name, ": " and the expected text must stand together in this order, for example
    // "Bad/Json.tpl.json: $: not valid JSON".
    EXPECT_NE(errors.front().text.find(file + ": " + c.line), std::string::npos) << errors.front().text;

    // Whatever else the file holds still arrives.
    if (c.refused) {
        // A refused file yields an empty reference, not a half-built object.
        EXPECT_FALSE(tpl || asset);
    } else if (isAsset) {
        // For an asset it is enough that it exists; its remaining fields are not compared.
        EXPECT_TRUE(asset);
    } else {
        ASSERT_TRUE(tpl);
        // The default count is 0, so 3 can only have come from the file, next to the part that was
        // refused.
        EXPECT_EQ(templateComponent<TestMover>(tpl)->count, 3);
    }
}

// The generator turns a row's name into the test's suffix. googletest requires these suffixes to
// be unique and made of letters, digits or underscores, so a new row's name must follow that.
INSTANTIATE_TEST_SUITE_P(Content, MalformedTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Malformed>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
}  // namespace platform::test
