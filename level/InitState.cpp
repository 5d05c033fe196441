#include "level/InitState.h"

#include "core/SceneManager.h"
#include "level/Gameplay.h"

namespace Kivo {

// Resources are reference-counted: what the last level held went with its scene, so there is nothing
// left to collect between the set-up and play.
void InitState::Enter() {
    if (SceneManager* scenes = SceneManager::Instance()) {
        scenes->HideSplash();
        scenes->HideLoading();
    }
    Gameplay* gameplay = Gameplay::Instance.get();
    if (!gameplay) return;
    gameplay->Init();
    gameplay->Play();
}

}  // namespace Kivo
