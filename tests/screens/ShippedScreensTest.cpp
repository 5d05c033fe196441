/*
 * Additively loads the scene that holds the navigator into the fixture's world and steps frames
 * until the navigator is idle. The later calls all reach the screens through the one SceneManager
 * instance, so they need the constructor's load to have completed. Opening queues a request,
 * settling steps the world until it is carried out, and the visible lists then tell whether the
 * screen came up.
 */
#include "tests/screens/ShippedScreensTest.h"

#include "core/Popup.h"
#include "core/Scene.h"
#include "core/SceneManager.h"
#include "platform/engine/TestClock.h"
#include "platform/object/Transform.h"
#include "platform/scene/SceneFiles.h"
#include "platform/scene/SceneLoader.h"

namespace screens_test {

ShippedScreensTest::ShippedScreensTest() {
    platform::registerSceneFiles();
    // The boot would queue the first level on its first frame: it is put away as soon as it loads.
    const auto token =
        platform::SceneLoader::subscribeSceneLoaded([](platform::SceneRef scene, const std::string&) {
            for (platform::Object* root : scene.rootObjects())
                if (root->name() == "GameManager") root->setActive(false);
        });
    // The subscription has to be in place before this call, or the boot could get a frame while
    // still active.
    const platform::SceneLoadOp load = platform::SceneLoader::loadAdditiveAsync("GameManager");
    for (int i = 0; i < 10 && !load.done(); ++i) world.step();
    platform::SceneLoader::unsubscribeSceneLoaded(token);
    Settle();
}

void ShippedScreensTest::Settle(double seconds) {
    const Kivo::SceneManager* navigator = Kivo::SceneManager::Instance();
    // The limit counts simulated time, one default delta per step, and reaching it ends the wait
    // without failing the test.
    for (double t = 0; t < seconds && (navigator->CurrentAction() || navigator->QueuedActions() > 0);
         t += platform::TestClock::kDefaultDelta)
        world.step();
}

void ShippedScreensTest::OpenAndWait(Kivo::SceneID id, platform::Any data) {
    Kivo::SceneManager* navigator = Kivo::SceneManager::Instance();
    // The loaded instance's type picks the queue call; an id with nothing loaded casts to null and
    // goes to OpenScene.
    if (dynamic_cast<Kivo::Popup*>(navigator->GetLoadedScene(id)))
        navigator->OpenPopup(id, std::move(data));
    else
        navigator->OpenScene(id, std::move(data));
    Settle();
}

bool ShippedScreensTest::Shown(Kivo::SceneID id) {
    const Kivo::SceneManager* navigator = Kivo::SceneManager::Instance();
    for (const auto& scene : navigator->VisibleScenes())
        if (scene && scene->id == id) return true;
    for (const auto& popup : navigator->VisiblePopups())
        if (popup && popup->id == id) return true;
    return false;
}

}  // namespace screens_test
