// Gameplay: the level's babies dressed again after the shop.

#include "level/Baby.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/Level.h"

namespace Kivo {

void Gameplay::RefreshSkin() {
    const Kivo::Level* played = Level();
    if (!played) return;
    for (const auto& entry : played->Babies()) {
        Baby* baby = entry.get();
        if (!baby) continue;
        baby->UpdateSkin();
        if (FxController* fx = FxController::Instance.get()) fx->ShowAppearSkinVFX(baby);
    }
}

}  // namespace Kivo
