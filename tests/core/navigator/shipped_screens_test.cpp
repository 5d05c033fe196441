// The game's own first scene and screen scenes, as shipped: the boot queues the gameplay screen, and
// every screen opens, animates in, animates out and closes through the navigator.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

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
#include "platform/object/Object.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"
#include "platform/ui/Image.h"
#include "tests/core/CoreTest.h"
#include "tests/publisher/PublisherSlots.h"

namespace {

using Kivo::SceneID;
using Kivo::SceneManager;
using platform::LogSeverity;

// Boots the real game for each test: the scene files are registered first, then the first scene is
// loaded by name. No frame has run when a test body begins, so the boot's own request is not
// queued yet.
class ShippedScreensTest : public ::testing::Test {
protected:
    ShippedScreensTest() {
        // A fixed seed makes whatever the screens draw at random repeat from run to run.
        platform::Random::seed(20240601);
        publisher_test::ResetPublisherState();
        engine = std::make_unique<platform::Engine>();
        platform::registerSceneFiles();
        platform::SceneLoader::loadFirst("GameManager");
    }
    ~ShippedScreensTest() override {
        // The engine goes first, so that the objects it holds are gone before the publisher state
        // they may use is reset.
        engine.reset();
        publisher_test::ResetPublisherState();
    }

    SceneManager& Navigator() { return *SceneManager::Instance(); }
    // Both parts are needed: the running request is not in the queue count, so an empty queue
    // alone does not mean the navigator has finished.
    bool Idle() { return !Navigator().CurrentAction() && Navigator().QueuedActions() == 0; }
    void Settle() {
        // The limit of 300 steps keeps a stuck request from hanging the run; the checks that
        // follow then fail instead.
        for (int i = 0; i < 300 && !Idle(); ++i) platform::TestClock::step();
    }

    // The order of these members matters. The preferences are built from the directory, so it
    // comes first, and since destruction runs in reverse, it is also the last to go, after the
    // engine and the log capture.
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
    // The splash is hidden by switching off its parent, so the parent's flag is the one that tells
    // whether it is up.
    EXPECT_TRUE(navigator->loadingScreen->transform().parent()->object().activeSelf());
}

TEST_F(ShippedScreensTest, TheBootsFirstFrameQueuesTheGameplayScreen) {
    EXPECT_TRUE(Idle());
    platform::TestClock::step();
    // The cast gives null both when nothing is running and when the running request is of another
    // kind, so one assertion covers the two.
    const auto* open = dynamic_cast<const SceneManager::SceneOpenAction*>(Navigator().CurrentAction());
    ASSERT_NE(open, nullptr) << "queued on the boot's first frame, started on the navigator's";
    EXPECT_EQ(open->sceneId, SceneID::Gameplay);
    EXPECT_EQ(open->openType, Kivo::SceneOpenType::Additive);
    Settle();
    // Waiting for idle takes in the second request as well, the one the level makes for Home while
    // it starts. Index 0 is the bottom of the list.
    ASSERT_EQ(Navigator().VisibleScenes().size(), 2u) << "the level opens the home overlay over itself";
    EXPECT_EQ(Navigator().VisibleScenes()[0]->id, SceneID::Gameplay);
    EXPECT_EQ(Navigator().VisibleScenes()[1]->id, SceneID::Home);
}

// Popups, and the screens that set themselves up at creation and so are destroyed on close.
struct Shipped {
    SceneID id;
    // Decides which pair of navigator calls opens and closes the screen, and which base class it
    // must have.
    bool popup;
    // The expected AliveAfterClose: true means the screen is pooled on close, false that it is
    // destroyed.
    bool kept;
};
// The expectations are written out here and not read from the screens, so a changed setting in a
// shipped scene fails the test. A new screen needs a row of its own to be covered.
constexpr Shipped kShipped[] = {
    {SceneID::Home, false, true},           {SceneID::Gameplay, false, false},
    {SceneID::ShopSkillsPopup, true, true}, {SceneID::Shop2, false, true},
    {SceneID::LosePopup, true, true},       {SceneID::LosePopup4, true, true},
    {SceneID::LosePopupFree, true, true},   {SceneID::Reward, false, false},
    {SceneID::ChestRoom, false, false},     {SceneID::SkinReward, false, false},
    {SceneID::Gacha, true, false},          {SceneID::RewardSkill, true, false},
    {SceneID::WeaponReward, false, false},  {SceneID::BonusLevelPopup, true, true},
    {SceneID::LosePopupC, true, true},      {SceneID::Settings, true, true},
};

// Builds the scene files directly, without the navigator, so a badly made scene is told apart from
// a navigation failure.
TEST_F(ShippedScreensTest, EachScreenSceneIsOneRootCarryingItsOnlyScreen) {
    for (const Shipped& shipped : kShipped) {
        const std::string name = Kivo::SceneNames::GetSceneName(shipped.id);
        // The file name comes from the id's name, so Home is looked for in Home.scene.json.
        const auto file = platform::defaultScenesFolder() / (name + ".scene.json");
        std::vector<platform::Object*> roots = platform::buildSceneFile(file, name);
        ASSERT_EQ(roots.size(), 1u) << name;
        auto* screen = roots[0]->getComponent<Kivo::SceneBase>();
        ASSERT_NE(screen, nullptr) << name;
        // The count includes the root's own screen, so a second one anywhere below would make it
        // 2.
        EXPECT_EQ(roots[0]->getComponentsInChildren<Kivo::SceneBase>(true).size(), 1u) << name;
        EXPECT_EQ(dynamic_cast<Kivo::Popup*>(screen) != nullptr, shipped.popup) << name;
        EXPECT_EQ(dynamic_cast<Kivo::Scene*>(screen) != nullptr, !shipped.popup) << name;
        EXPECT_EQ(screen->AliveAfterClose(), shipped.kept) << name;
        // The built objects belong to no loaded scene that would clear them away, so they are
        // destroyed before the next file is built.
        platform::destroy(roots[0]);
    }
    EXPECT_EQ(log.count(LogSeverity::Error), 0);
}

TEST_F(ShippedScreensTest, EveryScreenOpensAndClosesThroughTheNavigator) {
    // The boot has to finish first, since it leaves Gameplay and Home open.
    Settle();
    for (const Shipped& shipped : kShipped) {
        if (shipped.id == SceneID::Gameplay) continue;  // open since the boot
        const std::string name = Kivo::SceneNames::GetSceneName(shipped.id);
        if (shipped.popup) {
            Navigator().OpenPopup(shipped.id);
        } else {
            // For Home this open ends at once, as the boot has already shown it; its close below
            // is still a real one.
            Navigator().OpenScene(shipped.id);
        }
        Settle();
        Kivo::SceneBase* screen = Navigator().GetLoadedScene(shipped.id);
        ASSERT_NE(screen, nullptr) << name;
        EXPECT_TRUE(screen->object().activeSelf()) << name;
        EXPECT_EQ(screen->id, shipped.id);
        // The handle turns false once the screen is destroyed, where the raw pointer would be left
        // dangling and could not be tested after the close.
        const platform::Ref<Kivo::SceneBase> opened(screen);

        if (shipped.popup) {
            // ClosePopup takes no id and closes the top popup, which is the one just opened
            // because each pass closes its own.
            Navigator().ClosePopup();
        } else {
            Navigator().CloseScene(shipped.id);
        }
        Settle();
        // One more step lets a destroyed screen really go before the handle is read.
        platform::TestClock::step();
        EXPECT_EQ(static_cast<bool>(opened), shipped.kept) << name << ": pooled exactly when kept alive";
    }
    EXPECT_EQ(Navigator().VisiblePopups().size(), 0u);
    // The shield fades after the last close, outside the request queue, so it needs time of its
    // own.
    platform::TestClock::run(1.0);
    EXPECT_FALSE(Navigator().popupShield->object().activeSelf());
    // Limited to the navigator's messages, so an error logged by a screen for its own reasons does
    // not fail this test.
    EXPECT_EQ(log.count(LogSeverity::Error, "SceneManager"), 0);
}

}  // namespace
