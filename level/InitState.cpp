#include "level/InitState.h"

#include "core/SceneManager.h"
#include "level/Gameplay.h"

namespace Kivo {

// What the last level held went with its scene, and the level's template is forgotten once instantiated
// (Gameplay.LoadLevel), so there is nothing left to collect between the set-up and play.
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
