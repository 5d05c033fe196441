/*
 * Loads resources by path and type and checks the identity, order and refusals of what comes back.
 * A path leads to one shared object until its template is forgotten. A missing path or an
 * unsuitable type gives null without a log line, while a malformed path gives null with a warning.
 * A small number kind, registered by this test, shows how files and built-ins of another type join
 * the same lookup. The last test runs without an engine, where loading reports an error.
 */
#include "platform/assets/Resources.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/log/Log.h"
#include "platform/storage/Files.h"
#include "tests/platform/assets/AssetTest.h"
#include "tests/platform/assets/FixtureTypes.h"

namespace platform::test {
namespace {

// A kind of its own, registered the way another facility registers textures or clips.
class TestNumber final : public RefTarget {
public:
    explicit TestNumber(int v) : value(v) {}
    int value;
};

// Registers the kind while the program's globals are initialised, before a test runs. The constant
// exists to carry that side effect, and its test checks it first.
const bool kNumberKind = [] {
    // An unreadable file gives null. `std::stoi` throws on text that does not start with a number,
    // so a ".num" file has to hold one.
    Resources::registerKind<TestNumber>("number", ".num", [](const ResourceFile& file) {
        std::optional<std::string> text = Files::readAllText(file.file);
        return text ? std::make_shared<TestNumber>(std::stoi(*text)) : nullptr;
    });
    Resources::registerBuiltin<TestNumber>("Builtin/Answer", [] { return std::make_shared<TestNumber>(42); });
    return true;
}();

// Dereferences each entry, so the list must hold no null reference. The names are the last part of
// the path, without folders.
template <class T>
std::vector<std::string> namesOf(const std::vector<Ref<T>>& assets) {
    std::vector<std::string> names;
    for (const Ref<T>& a : assets) names.push_back(a->name());
    return names;
}

class ResourcesTest : public AssetTest {};

TEST_F(ResourcesTest, ThePathGivesTheSameObjectForTheWholeRun) {
    EXPECT_EQ(Resources::load<Object>("Characters/Guard"), Resources::load<Object>("Characters/Guard"));
    // Asking for the base type gives the same object as asking for the exact one.
    EXPECT_EQ(Resources::load<TestSkin>("Skins/frog"), Resources::load<DataAsset>("Skins/frog"));
    EXPECT_EQ(Resources::load<TextAsset>("Texts/Notes").get(),
              Resources::loadShared<TextAsset>("Texts/Notes").get());
    EXPECT_EQ(Resources::load<TestSkin>("Skins/frog")->name(), "frog");
}

// A level's template is forgotten once it is played, so a long session does not keep every one.
TEST_F(ResourcesTest, AForgottenTemplateIsGoneAndTheNextLoadReadsItAgain) {
    const Ref<Object> first = Resources::load<Object>("Characters/Guard");
    const Ref<TestSkin> skin = Resources::load<TestSkin>("Skins/frog");
    ASSERT_TRUE(first);
    Resources::forgetTemplate("Characters/Guard");
    // An unknown path is accepted and does nothing.
    Resources::forgetTemplate("Characters/Nobody");
    Resources::forgetTemplate("Skins/frog");  // not a template: kept
    // The forgotten template is checked after a world step. `first` then reads as empty although
    // this test still holds it: such a reference does not keep its object alive.
    world.step();
    EXPECT_FALSE(first);
    const Ref<Object> again = Resources::load<Object>("Characters/Guard");
    ASSERT_TRUE(again);
    EXPECT_NE(again, first);
    EXPECT_EQ(Resources::load<TestSkin>("Skins/frog"), skin);
}

TEST_F(ResourcesTest, TextLosesItsByteOrderMark) {
    Ref<TextAsset> list = Resources::load<TextAsset>("LevelsElementsList");
    ASSERT_TRUE(list);
    // The text must begin with "Level" itself; a mark left in front would make the comparison
    // fail.
    EXPECT_EQ(list->text(), "Level,Kind\nLevel01,normal\n");
    EXPECT_EQ(list->name(), "LevelsElementsList");
}

TEST_F(ResourcesTest, MissingPathsAndOtherTypesGiveNullQuietly) {
    log::Capture log;
    EXPECT_FALSE(Resources::load<Object>("Characters/Nobody"));
    EXPECT_FALSE(Resources::load<TestSkin>("SkillDatas/b_heal"));
    EXPECT_FALSE(Resources::load<TextAsset>("Characters/Guard"));
    EXPECT_FALSE(Resources::load<TestCounter>("Projectiles/Shot"));
    // Null is the whole answer here, so callers can probe for optional content without filling the
    // log.
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(ResourcesTest, PathsOutsideTheContentRootAreRefused) {
    // The spelling is judged, not the place it leads to: "Skins/../Skins/frog" would end up inside
    // the root and is refused all the same. The last entry passes its length of 11, because a
    // plain literal would end at the embedded zero and leave "Skins/fr".
    const std::vector<std::string> refused = {"../Resources/Skins/frog",
                                              "Skins/../Skins/frog",
                                              "/Skins/frog",
                                              "Skins//frog",
                                              "Skins/frog/",
                                              "Skins\\frog",
                                              "./Skins/frog",
                                              "",
                                              std::string("Skins/fr\0og", 11)};
    for (const std::string& path : refused) {
        SCOPED_TRACE(path);
        log::Capture log;
        EXPECT_FALSE(Resources::load<TestSkin>(path));
        EXPECT_EQ(log.count(LogSeverity::Warning, "refused path"), 1);
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

// Whole paths are compared by character code. "SkillDatas/Sub/a_more" comes before
// "SkillDatas/a_speed" because "S" (83) is less than "a" (97), so the file in the subfolder leads
// the list.
TEST_F(ResourcesTest, LoadAllFindsSubclassesInOrdinalPathOrder) {
    EXPECT_EQ(namesOf(Resources::loadAll<TestSkill>("SkillDatas")),
              (std::vector<std::string>{"a_more", "a_speed", "b_heal", "c_base"}));
    EXPECT_EQ(namesOf(Resources::loadAll<TestHealSkill>("SkillDatas")),
              (std::vector<std::string>{"a_more", "b_heal"}));
    EXPECT_EQ(namesOf(Resources::loadAll<TestSkill>("SkillDatas/Sub")), (std::vector<std::string>{"a_more"}));
    // Loading a folder shares its objects with single loads.
    EXPECT_EQ(Resources::loadAll<TestSkill>("SkillDatas")[2],
              Resources::load<TestSkill>("SkillDatas/b_heal"));
    // The folder also holds one text, which the skill loads above leave out.
    EXPECT_EQ(Resources::loadAll<TextAsset>("SkillDatas").size(), 1u);

    log::Capture log;
    // A refused folder gives an empty list and a warning.
    EXPECT_TRUE(Resources::loadAll<TestSkill>("../Resources").empty());
    EXPECT_EQ(log.count(LogSeverity::Warning, "refused folder"), 1);
}

TEST_F(ResourcesTest, OtherFacilitiesPlugInKindsAndBuiltins) {
    ASSERT_TRUE(kNumberKind);
    Ref<TestNumber> answer = Resources::load<TestNumber>("Builtin/Answer");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->value, 42);
    // A built-in is made once and then shared, like a file.
    EXPECT_EQ(answer, Resources::load<TestNumber>("Builtin/Answer"));

    const std::filesystem::path root = std::filesystem::path(testing::TempDir()) / "resources_kinds";
    std::filesystem::create_directories(root / "Numbers");
    std::ofstream(root / "Numbers" / "seven.num") << "7";
    // From here on paths are looked up in the temporary folder, so the file is written before the
    // switch.
    Resources::setContentRoot(root);
    Ref<TestNumber> seven = Resources::load<TestNumber>("Numbers/seven");
    ASSERT_TRUE(seven);
    EXPECT_EQ(seven->value, 7);
    EXPECT_EQ(Resources::kindName<TestNumber>(), "number");
}

// Uses no fixture, so no engine has been started. The same path loads in the byte order mark test,
// so the null comes from the missing engine.
TEST(ResourcesWithoutEngineTest, LoadingNeedsARunningEngine) {
    log::Capture log;
    EXPECT_FALSE(Resources::load<TextAsset>("LevelsElementsList"));
    EXPECT_EQ(log.count(LogSeverity::Error, "no engine is running"), 1);
}

}  // namespace
}  // namespace platform::test
