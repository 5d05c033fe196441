#include "level/GameplayScene.h"

#include "core/Ads.h"
#include "core/GameEventController.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "level/Gameplay.h"
#include "platform/assets/TypeRegistry.h"
#include "publisher/ZRVEnums.h"

namespace Kivo {
namespace {

void reloadGameplay() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ReloadScene(SceneID::Gameplay);
}

}  // namespace

void GameplayScene::onCreate() {
    Instance = platform::Ref<GameplayScene>(this);
}

void GameplayScene::onDestroy() {
    if (Instance.get() == this) Instance = {};
}

void GameplayScene::Replay(bool withLoading) {
    GameEventController::Replay = true;
    Gameplay::ReplayClicked = true;
    if (Ads* ads = Ads::Instance()) ads->ShowInterstitial(nullptr, ZRVIVAdPositionName::IV_Fail);
    if (!withLoading) {
        reloadGameplay();
        return;
    }
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ShowLoading(false, 0.7f, reloadGameplay);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GameplayScene, "GameplayScene") {
    type.inherits<Kivo::Scene>();
    type.staticInstance(&Kivo::GameplayScene::Instance);
}
