// The game as shipped, booted from its first scene: the gameplay screen loads the first level under the
// home overlay, and the first tap on the field closes the overlay and starts the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/Scene.h"
#include "core/SceneManager.h"
#include "level/BabyGroup.h"
#include "level/Field.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/GrassSkin.h"
#include "level/Level.h"
#include "level/PlayState.h"
#include "platform/analytics/AnalyticsSink.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/input/ScriptedInput.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Texture.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace {

using Kivo::Gameplay;
using Kivo::SceneID;
using Kivo::SceneManager;

// Boots the whole game against a temporary data directory and captures its log and analytics. The
// members are declared in the order they depend on each other: the directory before the
// preferences kept in it, and the captures before the engine, so that they are already listening
// when it starts.
class ShippedGame : public ::testing::Test {
protected:
    ShippedGame() {
        // The seed and the publisher state are set before the engine exists, so that nothing it
        // does at start sees values from an earlier test.
        platform::Random::seed(20240601);
        publisher_test::ResetPublisherState();
        engine = std::make_unique<platform::Engine>();
        platform::registerSceneFiles();
        platform::SceneLoader::loadFirst("GameManager");
        // The boot queues the gameplay screen on its first frame; the level then opens the home overlay.
        platform::TestClock::step();
        Settle();
        // Settle returns at once when nothing is queued. This step gives the level a frame in
        // which to queue the home overlay, and the next Settle then waits for it.
        platform::TestClock::step();
        Settle();
    }
    ~ShippedGame() override {
        // The engine goes first, while the state it may still use is intact; the publisher state
        // is cleared afterwards for the next test.
        engine.reset();
        publisher_test::ResetPublisherState();
    }

    static SceneManager& Navigator() { return *SceneManager::Instance(); }
    // Idle means that no scene action is running and none is waiting; one alone would miss the gap
    // between two actions.
    static bool Idle() { return !Navigator().CurrentAction() && Navigator().QueuedActions() == 0; }
    static void Settle() {
        // The limit of 300 steps keeps a stuck transition from hanging the run; the test's own
        // checks then fail instead.
        for (int i = 0; i < 300 && !Idle(); ++i) platform::TestClock::step();
    }
    static bool Visible(SceneID id) {
        const auto& scenes = Navigator().VisibleScenes();
        // Entries may be null, so each is tested before its id is read.
        return std::any_of(scenes.begin(), scenes.end(), [id](const auto& s) { return s && s->id == id; });
    }
    bool Sent(const std::string& name) const {
        const std::vector<std::string> names = analytics.names();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    TempDirectory dataDirectory;
    core_test::PrefsIn prefs{dataDirectory};
    platform::log::Capture log;
    platform::AnalyticsSink::Capture analytics;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(ShippedGame, ANewProfilePlaysTheFirstLevelAndItsFirstTapOnTheFieldStartsIt) {
    Gameplay* gameplay = Gameplay::Instance.get();
    ASSERT_NE(gameplay, nullptr);
    ASSERT_NE(gameplay->Level(), nullptr);
    // The name is searched for the level's part, so anything added around it does not matter.
    EXPECT_NE(gameplay->Level()->object().name().find("Level01"), std::string::npos);
    EXPECT_NE(dynamic_cast<const Kivo::PlayState*>(gameplay->CurrentState()), nullptr);
    EXPECT_TRUE(Visible(SceneID::Home)) << "the level waits under the home overlay";
    EXPECT_TRUE(Sent("level_1_home"));
    EXPECT_FALSE(gameplay->Started());

    platform::TestClock::run(1.0);  // the splash and the loading shield fade away
    platform::ScriptedInput input;
    // The touch begins in one frame and ends in the next at the same place, which makes it a tap
    // and not a drag.
    input.touchBegin(0, {540, 1300}).nextFrame().touchEnd(0, {540, 1300});
    platform::TestClock::step();
    Settle();
    EXPECT_TRUE(gameplay->Started());
    EXPECT_TRUE(Sent("level_1_start"));
    EXPECT_FALSE(Visible(SceneID::Home)) << "closed by the first tap";
    EXPECT_TRUE(Visible(SceneID::Gameplay));
    EXPECT_TRUE(Kivo::BabyGroup::Instance->Released());
}

TEST_F(ShippedGame, TheGrassPuffsTakeTheColoursOfTheLevelsGrass) {
    const Kivo::FxController* fx = Kivo::FxController::Instance.get();
    ASSERT_NE(fx, nullptr);
    const std::shared_ptr<Kivo::GrassSkin> skin = Gameplay::Instance->Level()->Field()->GrassSkin();
    ASSERT_TRUE(skin && skin->material && skin->material->mainTexture());
    const std::span<const platform::Color32> pixels = skin->material->mainTexture()->pixels();
    // An empty span has no last element, so the test must stop here before calling back().
    ASSERT_FALSE(pixels.empty());
    // One renderer takes the pixel at half the count, the other the last: with 16 pixels these are
    // numbers 8 and 15. The material's colour is converted to Color32 first, so both sides are
    // compared at the same precision.
    EXPECT_EQ(platform::Color32(fx->grassFxRenderer1->material()->color()), pixels[pixels.size() / 2]);
    EXPECT_EQ(platform::Color32(fx->grassFxRenderer2->material()->color()), pixels.back());
}

}  // namespace
