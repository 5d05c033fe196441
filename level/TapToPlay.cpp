/*
 * Turns a tap outside the interface into the start of play, and switches itself off at once so
 * that later taps start nothing again.
 */
#include "level/TapToPlay.h"

#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "core/Utils.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

void TapToPlay::onFrame() {
    if (!Utils::NonUITapped()) return;
    object().setActive(false);
    setEnabled(false);
    if (SceneManager* scenes = SceneManager::Instance()) scenes->CloseScene(SceneID::Home);
    Gameplay* gameplay = Gameplay::Instance.get();
    if (!gameplay) return;
    // The level starts before the field's frame runs, so the field handles this tap in a started
    // level.
    gameplay->LevelStart();
    if (Kivo::Level* level = gameplay->Level())
        if (Field* field = level->Field()) field->DoFrame();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TapToPlay, "TapToPlay") {}
