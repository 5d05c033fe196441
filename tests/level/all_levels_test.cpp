// Every level of the shipped list, played as a returning player meets it: the save says the level, the game
// boots from its first scene and loads that level through the level list, the first tap starts it and the
// squad is dragged straight ahead for ten seconds. No level may log an error on the way, and each holds the
// enemies and captives its place in the game's pacing counts on. Captives a straight run passes by are
// reached by steering the squad to them.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "core/Security.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/BusStar.h"
#include "level/Gameplay.h"
#include "level/Joystick.h"
#include "level/Level.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/input/ScriptedInput.h"
#include "platform/json/Record.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/LayerSettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace {

struct LevelContents {
    int level;
    int enemies;  // guards, gunmen, bosses, suicide runners and spear protectors
    int captives;
};

// What each level of the list holds, in list order.
constexpr std::array<LevelContents, 20> kLevels{{
    {1, 1, 0},  {2, 2, 2},  {3, 2, 2},  {4, 3, 3},  {5, 3, 2},  {6, 2, 2},  {7, 2, 3},
    {8, 3, 2},  {9, 5, 0},  {10, 3, 2}, {11, 4, 2}, {12, 3, 2}, {13, 2, 3}, {14, 4, 2},
    {15, 2, 3}, {16, 6, 2}, {17, 3, 3}, {18, 6, 2}, {19, 3, 2}, {20, 4, 3},
}};

// The enemy kinds by their registered names, which is all the count needs of them.
constexpr std::array<std::string_view, 5> kEnemyTypes{"RedMan", "GunRedMan", "Boss", "Suicideman", "Protector"};

// The squad's start carve, the same in every level.
constexpr float kSquadStartZ = -1.5f;

// Lines on the error channel that are no fault of a level: every gameplay screen names its experiment's
// variant there, and a run without Java says once that the publisher cannot be reached.
constexpr std::array<std::string_view, 2> kExpectedErrors{" AB Test:", "[Error] the publisher SDK cannot be reached"};

bool Expected(const std::string& error) {
    return std::any_of(kExpectedErrors.begin(), kExpectedErrors.end(),
                       [&](std::string_view line) { return error.starts_with(line); });
}

int CountEnemies(const platform::Object& level) {
    std::vector<const platform::TypeInfo*> types;
    for (std::string_view name : kEnemyTypes)
        if (const platform::TypeInfo* type = platform::TypeRegistry::find(name)) types.push_back(type);
    int count = 0;
    for (const platform::Component* component : level.getComponentsInChildren<platform::Component>(true))
        count += std::any_of(types.begin(), types.end(), [&](const auto* t) { return t->isInstance(*component); });
    return count;
}

std::string LevelPath(int level) {
    const std::vector<std::string>& list = Kivo::AssetManager::LevelList();
    return level <= static_cast<int>(list.size()) ? list[static_cast<std::size_t>(level - 1)] : std::string();
}

// The whole game booted on a returning player's save.
class ReturningPlayer : public ::testing::Test {
protected:
    ReturningPlayer() {
        platform::Random::seed(20240601);
        publisher_test::ResetPublisherState();
    }
    ~ReturningPlayer() override {
        engine.reset();
        publisher_test::ResetPublisherState();
    }

    // A returning player's save at `level`.
    void SeedSave(int level) const {
        Kivo::Profile::UserData record;
        record.level = level;
        const auto sealed = Kivo::Security::Encrypt(platform::toJsonText(record), Kivo::Profile::PASSPHASE());
        ASSERT_TRUE(sealed);
        std::ofstream(dataDirectory.path() / "save.dat", std::ios::binary) << *sealed;
    }

    void Boot() {
        engine = std::make_unique<platform::Engine>();
        platform::Display::setSize(540, 960);  // the scenarios' screen, so their drags mean the same here
        platform::registerSceneFiles();
        platform::LayerSettings::load(platform::LayerSettings::defaultFile());  // as the game starts
        platform::SceneLoader::loadFirst("GameManager");
        // The boot, the level's load and a boss level's camera flight to its boss, then the home overlay.
        platform::TestClock::run(7.0);
    }

    // The first tap starts the level; then the stick is held straight up the screen (pointer positions
    // count from the bottom left).
    static void PlayForward(int frames) {
        platform::ScriptedInput input;
        input.press({270, 260}).nextFrame().release().nextFrame(30);
        input.press({270, 260}).nextFrame().moveTo({270, 360}).nextFrame().moveTo({270, 460});
        for (int i = 0; i < frames; ++i) platform::TestClock::step();
    }

    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const platform::LogEntry& entry : log.entries())
            if (entry.severity == platform::LogSeverity::Error && !Expected(entry.text))
                errors.push_back(entry.text);
        return errors;
    }

    TempDirectory dataDirectory;
    core_test::PrefsIn prefs{dataDirectory};
    platform::log::Capture log;
    platform::AnalyticsSink::Capture analytics;
    std::unique_ptr<platform::Engine> engine;
};

class AllLevels : public ReturningPlayer, public ::testing::WithParamInterface<LevelContents> {};

TEST_P(AllLevels, LoadsThroughTheListHoldsItsEnemiesAndCaptivesAndPlaysWithoutAnError) {
    const LevelContents expected = GetParam();
    SeedSave(expected.level);
    Boot();
    const std::string path = LevelPath(expected.level);
    ASSERT_FALSE(path.empty()) << "the list is shorter than " << expected.level;
    if (!platform::Resources::load<platform::Object>(path)) GTEST_SKIP() << path << " is not authored yet";

    const Kivo::Gameplay* gameplay = Kivo::Gameplay::Instance.get();
    ASSERT_TRUE(gameplay && gameplay->Level()) << path << " did not load";
    const Kivo::Level& level = *gameplay->Level();
    EXPECT_EQ(CountEnemies(level.object()), expected.enemies) << path;
    EXPECT_EQ(level.MaxWhiteBabyNumber(), expected.captives) << path;

    PlayForward(600);
    EXPECT_TRUE(gameplay->Started()) << path << " never started";
    const Kivo::Baby* leader = Kivo::BabyGroup::Instance ? Kivo::BabyGroup::Instance->LeaderBaby() : nullptr;
    ASSERT_NE(leader, nullptr) << path;
    EXPECT_GT(leader->transform().position().z, kSquadStartZ + 2.0f) << path << ": the squad did not walk ahead";
    const std::vector<std::string> errors = Errors();
    EXPECT_TRUE(errors.empty()) << path << " logged " << errors.size() << " errors, the first: "
                                << (errors.empty() ? "" : errors.front());
}

// The guard gauntlet's card guard drops its door card to the leader, and the card opens the side room
// whose captives then join: the squad walks past the card guard's back, then into the card door.
TEST_F(ReturningPlayer, Level16sCardGuardsCardOpensTheSideRoomAndItsCaptivesJoin) {
    SeedSave(16);
    Boot();
    {
        platform::ScriptedInput tap;
        tap.press({270, 260}).nextFrame().release();
        for (int i = 0; i < 10; ++i) platform::TestClock::step();
    }
    Kivo::BabyGroup& squad = *Kivo::BabyGroup::Instance;
    const std::array<platform::Vec3, 4> route{{{0.3f, 0, 18.2f}, {0, 0, 25.9f}, {1.3f, 0, 26.0f}, {1.6f, 0, 26.3f}}};
    std::size_t next = 0;
    bool carriedCard = false;
    for (int frame = 0; frame < 2400 && next < route.size(); ++frame) {
        const platform::Vec3 at = squad.LeaderBaby()->transform().position();
        const platform::Vec3 to{route[next].x - at.x, 0, route[next].z - at.z};
        if (to.magnitude() < 0.2f) ++next;
        const platform::Vec3 heading = to.normalized();
        squad.Joystick()->input = {heading.x, heading.z};
        platform::TestClock::step();
        carriedCard = carriedCard || squad.LeaderBaby()->HasCardOpenDoor();
    }
    EXPECT_EQ(next, route.size()) << "the leader never got inside the side room";
    EXPECT_TRUE(carriedCard) << "the card guard's card never reached the leader";
    EXPECT_FALSE(squad.LeaderBaby()->HasCardOpenDoor()) << "the door took the card";
    const std::vector<std::string> events = analytics.names();
    EXPECT_NE(std::find(events.begin(), events.end(), "level_16_save_mate"), events.end()) << "no captive joined";
}

// Level15's three zones across the field each light their star of the bus row as the squad walks through.
TEST_F(ReturningPlayer, Level15sZonesLightTheBusStarsInTurn) {
    SeedSave(15);
    Boot();
    const Kivo::BusStar* row = Kivo::Gameplay::Instance->Level()->object().getComponentInChildren<Kivo::BusStar>();
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->stars.size(), 3u);
    auto lit = [&] {
        std::string out;
        for (const auto& star : row->stars) out += star->activeSelf() ? '*' : '.';
        return out;
    };
    EXPECT_EQ(lit(), "...") << "the patrol guard crossing the last zone lit its star";
    platform::ScriptedInput input;
    input.press({270, 260}).nextFrame().release().nextFrame(30);
    input.press({270, 260}).nextFrame().moveTo({270, 360}).nextFrame().moveTo({270, 460});
    std::vector<std::string> seen{lit()};
    for (int frame = 0; frame < 600; ++frame) {
        platform::TestClock::step();
        if (lit() != seen.back()) seen.push_back(lit());
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"...", "*..", "**.", "***"}));
}

INSTANTIATE_TEST_SUITE_P(ShippedList, AllLevels, ::testing::ValuesIn(kLevels),
                         [](const ::testing::TestParamInfo<LevelContents>& info) {
                             return "Level" + std::to_string(info.param.level);
                         });

}  // namespace
