#include "core/GameManager.h"

#include "core/Config.h"
#include "core/SceneManager.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Application.h"
#include "platform/engine/MainThread.h"
#include "publisher/ZRVSDKManager.h"

namespace Kivo {

void GameManager::onStart() {
    platform::Application::setTargetFrameRate(kTargetFrameRate);
    setEnabled(false);
    if (Config* config = Config::Instance()) config->Init();
    // The publisher's answers are handed to this queue from Java threads, so it must exist, made here on
    // the main thread, before the SDK can answer.
    platform::MainThread::ensureCreated();
    if (ZRVSDKManager* sdk = ZRVSDKManager::Instance()) sdk->InitSDK(nullptr);
    // From here the gameplay screen's level driver takes over.
    if (SceneManager* navigator = SceneManager::Instance())
        navigator->OpenScene(SceneID::Gameplay, {}, SceneOpenType::Additive);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GameManager, "GameManager") {}
