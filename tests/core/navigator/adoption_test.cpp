// A navigator that comes alive after screens have loaded takes each of them in as it stands, and the
// popup shield ends up between the scenes and the popups.

#include <gtest/gtest.h>

#include "core/Popup.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "core/SceneShield.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/Search.h"
#include "tests/support/TestWorld.h"

namespace {

using Kivo::SceneID;
using platform::Object;
using platform::SceneLoader;

TEST(AdoptionTest, ScreensLoadedBeforeTheNavigatorAreTakenInAndTheirScenesUnloaded) {
    platform::test::TestWorld world;
    SceneLoader::registerScene("Home", [](platform::SceneRef) {
        // Backdrop is a second root beside the screen's own, and the screen sits one level down on
        // Panel, so adoption has to find a nested screen and leave the rest behind.
        Object::create("Backdrop");
        Object* root = Object::create("HomeRoot");
        Object::create("Panel", root)->addComponent<Kivo::Scene>();
    });
    SceneLoader::registerScene(
        "Settings", [](platform::SceneRef) { Object::create("SettingsRoot")->addComponent<Kivo::Popup>(); });
    SceneLoader::loadAdditiveAsync("Home");
    SceneLoader::loadAdditiveAsync("Settings");
    // This frame completes both loads while no navigator exists yet.
    world.step();

    Object* holder = Object::create("SceneManager");
    // The holder is inactive while it is put together, so the navigator comes alive with its
    // popupShield already set.
    holder->setActive(false);
    Object* shieldObject = Object::create("PopupShield", holder);
    auto* shield = shieldObject->addComponent<Kivo::SceneShield>();
    auto* navigator = holder->addComponent<Kivo::SceneManager>();
    navigator->popupShield = shield;
    holder->setActive(true);

    // No frame has run since the holder was switched on, so the screens were taken in during that
    // very call.
    EXPECT_TRUE(Kivo::SceneManager::Initialized);
    ASSERT_EQ(navigator->VisibleScenes().size(), 1u);
    ASSERT_EQ(navigator->VisiblePopups().size(), 1u);
    Kivo::Scene* home = navigator->VisibleScenes()[0].get();
    Kivo::Popup* settings = navigator->VisiblePopups()[0].get();
    // The object was called Panel when it was built.
    EXPECT_EQ(home->object().name(), "Home") << "named after its scene";
    EXPECT_EQ(home->id, SceneID::Home);
    EXPECT_EQ(settings->id, SceneID::Settings);
    EXPECT_EQ(navigator->GetLoadedScene(SceneID::Home), home);

    std::vector<std::string> children;
    for (int i = 0; i < holder->transform().childCount(); ++i)
        children.push_back(holder->transform().child(i)->object().name());
    // PopupShield was the sole child before; pool and scenes now come ahead of it and popups after
    // it.
    EXPECT_EQ(children, (std::vector<std::string>{"pool", "scenes", "PopupShield", "popups"}));
    EXPECT_EQ(home->transform().parent()->object().name(), "scenes");
    EXPECT_EQ(settings->transform().parent()->object().name(), "popups");

    // Unloading is not immediate, so frames have to pass before the scenes count as gone.
    world.step();
    world.step();
    EXPECT_FALSE(SceneLoader::sceneByName("Home").isLoaded());
    EXPECT_FALSE(SceneLoader::sceneByName("Settings").isLoaded());
    EXPECT_EQ(platform::findByName("Backdrop"), nullptr);
    // Backdrop went with its scene, but the screen survives because it had been moved under the
    // navigator.
    EXPECT_EQ(navigator->GetLoadedScene(SceneID::Home), home);
}

}  // namespace
