// The game's rules for its layer settings pass on the game's own file and name each broken rule once.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/LayerSettings.h"
#include "platform/physics/Physics.h"
#include "tests/support/TestWorld.h"
#include "tools/ContentChecks.h"

namespace platform::test {
namespace {

namespace fs = std::filesystem;

// Works on the game's own content folder. The checks read the live layer tables in Physics as well
// as the set, so a test can break a rule by changing either one after SetUp.
class GameContentChecksTest : public EngineTest {
protected:
    void SetUp() override { set.layersLoaded = LayerSettings::load(set.assets / "Layers.json"); }

    // The error lines the game's checks give.
    std::vector<std::string> errors() {
        // The capture lives for this call alone, so what SetUp logged while loading is not
        // counted. Warnings are dropped below, and the lines keep the order in which the checks
        // logged them.
        log::Capture log;
        for (const ContentCheck& check : tools::contentChecks()) check(set);
        std::vector<std::string> lines;
        for (const auto& entry : log.entries()) {
            if (entry.severity == LogSeverity::Error) lines.push_back(entry.text);
        }
        return lines;
    }

    ContentSet set{fs::path(MEADOWRAID_CONTENT_ROOT)};
};

TEST_F(GameContentChecksTest, TheGamesLayerSettingsPass) {
    // An assertion that stops the test: if the file did not load, the comparison below would only
    // repeat that in other words.
    ASSERT_TRUE(set.layersLoaded);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

// One way to break the rules: spoil changes a single setting in Physics, line is the whole error
// text expected, and name ends the test's name, so it must be unique and made of letters and
// digits.
struct BrokenRule {
    const char* name;
    std::function<void()> spoil;
    const char* line;
};

// GoogleTest finds this by argument lookup, so it must stay in BrokenRule's namespace; without it
// a failure would print the struct's raw bytes.
void PrintTo(const BrokenRule& c, std::ostream* out) {
    *out << c.name;
}

class GameLayerRules : public GameContentChecksTest, public testing::WithParamInterface<BrokenRule> {};

// SetUp has just loaded the good settings, so the spoiled one is the only difference. Comparing
// whole lists fails on a missing line, a repeated line and a line from another rule alike.
TEST_P(GameLayerRules, NameEachBrokenRuleOnce) {
    GetParam().spoil();
    EXPECT_EQ(errors(), std::vector<std::string>{GetParam().line});
}

// The order of the numbers in a call need not match the message: setLayerCollision(18, 14, true)
// is told as "Trigger" (14) meeting "Prop" (18).
INSTANTIATE_TEST_SUITE_P(
    Layers, GameLayerRules,
    testing::Values(
        BrokenRule{"BabiesRenamed", [] { Physics::setLayerName(10, "Babies"); },
                   "Layers.json: $.layers[10]: layer 10 must be named \"Characters\", not \"Babies\""},
        BrokenRule{"GunmenShootGuards", [] { Physics::setLayerCollision(15, 13, true); },
                   "Layers.json: $.contacts: \"EnemyShot\" and \"Enemy\" must not raise contacts: a gunman's "
                   "bullet would hit guards"},
        BrokenRule{"OwnBombHurtsBabies", [] { Physics::setLayerCollision(10, 21, true); },
                   "Layers.json: $.contacts: \"BabyDamage\" and \"Characters\" must not raise contacts: the "
                   "babies' own bomb would hurt them"},
        BrokenRule{
            "PropsSetOffPads", [] { Physics::setLayerCollision(18, 14, true); },
            "Layers.json: $.contacts: \"Trigger\" raises contacts with \"Prop\"; it is for the babies' "
            "layer (10) alone"},
        BrokenRule{"ShotsHitPads", [] { Physics::setLayerCollision(16, 14, true); },
                   "Layers.json: $.contacts: \"Trigger\" raises contacts with \"BabyShot\"; it is for the "
                   "babies' layer (10) alone"},
        BrokenRule{"DetectorsMeetTriggers", [] { Physics::setLayerCollision(20, 14, true); },
                   "Layers.json: $.contacts: \"Trigger\" raises contacts with \"Detector\"; it is for the "
                   "babies' layer (10) alone"}),
    [](const testing::TestParamInfo<BrokenRule>& info) { return std::string(info.param.name); });

// The layer tables SetUp filled are still in place here; only the set is replaced. The single line
// must therefore come from the set, and the rules on names and contacts must stay quiet.
TEST_F(GameContentChecksTest, MissingSettingsAreOneLine) {
    set = ContentSet{fs::path(testing::TempDir()) / "no-assets"};
    EXPECT_EQ(errors(), std::vector<std::string>{
                            "Layers.json: $: missing: the game needs its layer names and contacts"});
}

}  // namespace
}  // namespace platform::test
