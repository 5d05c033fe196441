// The game's own first scene and screen scenes, as shipped: the boot queues the gameplay screen, and
// every screen opens, animates in, animates out and closes through the navigator.

#include <gtest/gtest.h>

#include <memory>

#include "core/LoadingShield.h"
#include "core/Popup.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "core/SceneNames.h"
#include "core/SceneShield.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TestClock.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Image.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace {

using Kivo::SceneID;
using Kivo::SceneManager;
using platform::LogSeverity;

class ShippedScreensTest : public ::testing::Test {
protected:
    ShippedScreensTest() {
        platform::Random::seed(20240601);
        publisher_test::ResetPublisherState();
        engine = std::make_unique<platform::Engine>();
        platform::registerSceneFiles();
        platform::SceneLoader::loadFirst("GameManager");
    }
    ~ShippedScreensTest() override {
        engine.reset();
        publisher_test::ResetPublisherState();
    }

    SceneManager& Navigator() { return *SceneManager::Instance(); }
    bool Idle() { return !Navigator().CurrentAction() && Navigator().QueuedActions() == 0; }
    void Settle() {
        for (int i = 0; i < 300 && !Idle(); ++i) platform::TestClock::step();
    }

    TempDirectory dataDirectory;
    core_test::PrefsIn prefs{dataDirectory};
    platform::log::Capture log;
    std::unique_ptr<platform::Engine> engine;
};

TEST_F(ShippedScreensTest, TheFirstSceneHoldsTheNavigatorWithTheSplashAndBothShields) {
    SceneManager* navigator = SceneManager::Instance();
    ASSERT_NE(navigator, nullptr);
    EXPECT_EQ(navigator->object().scene(), platform::SceneLoader::firstScene());
    ASSERT_NE(navigator->loadingScreen.get(), nullptr);
    ASSERT_NE(navigator->popupShield.get(), nullptr);
    ASSERT_NE(navigator->loadingShield.get(), nullptr);
    EXPECT_FALSE(navigator->popupShield->object().activeSelf()) << "a shown shield would take the first tap";
    EXPECT_TRUE(navigator->loadingShield->object().activeSelf()) << "covers the start until the level is up";
    EXPECT_TRUE(navigator->loadingScreen->transform().parent()->object().activeSelf());
}

TEST_F(ShippedScreensTest, TheBootsFirstFrameQueuesTheGameplayScreen) {
    EXPECT_TRUE(Idle());
    platform::TestClock::step();
    const auto* open = dynamic_cast<const SceneManager::SceneOpenAction*>(Navigator().CurrentAction());
    ASSERT_NE(open, nullptr) << "queued on the boot's first frame, started on the navigator's";
    EXPECT_EQ(open->sceneId, SceneID::Gameplay);
    EXPECT_EQ(open->openType, Kivo::SceneOpenType::Additive);
    Settle();
    ASSERT_EQ(Navigator().VisibleScenes().size(), 1u);
    EXPECT_EQ(Navigator().VisibleScenes()[0]->id, SceneID::Gameplay);
}

TEST_F(ShippedScreensTest, EveryScreenOpensAndClosesThroughTheNavigator) {
    Settle();
    for (int value = 1; value < static_cast<int>(SceneID::END); ++value) {
        const auto id = static_cast<SceneID>(value);
        const std::string name = Kivo::SceneNames::GetSceneName(id);
        if (id == SceneID::Gameplay) continue;  // open since the boot
        Navigator().PreloadScene(id);
        Settle();
        Kivo::SceneBase* screen = Navigator().GetLoadedScene(id);
        ASSERT_NE(screen, nullptr) << name;
        const bool popup = dynamic_cast<Kivo::Popup*>(screen) != nullptr;
        const bool kept = screen->AliveAfterClose();
        platform::Ref<Kivo::SceneBase> opened(screen);

        if (popup) {
            Navigator().OpenPopup(id);
        } else {
            Navigator().OpenScene(id);
        }
        Settle();
        EXPECT_TRUE(screen->object().activeSelf()) << name;
        EXPECT_EQ(screen->id, id);

        if (popup) {
            Navigator().ClosePopup();
        } else {
            Navigator().CloseScene(id);
        }
        Settle();
        platform::TestClock::step();
        EXPECT_EQ(static_cast<bool>(opened), kept) << name << ": pooled exactly when kept alive";
    }
    EXPECT_EQ(Navigator().VisiblePopups().size(), 0u);
    platform::TestClock::run(1.0);
    EXPECT_FALSE(Navigator().popupShield->object().activeSelf());
    EXPECT_EQ(log.count(LogSeverity::Error, "SceneManager"), 0);
}

}  // namespace
