/*
 * Switches invisibility on and off for the squad's rune babies and keeps the shared IsActive flag
 * in step. The baby passed in is ignored.
 */
#include "combat/InvisibleRune.h"

#include "combat/SquadRunes.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {
namespace {

bool LevelHasBabies() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    return gameplay && gameplay->Level();
}

}  // namespace

void InvisibleRune::Active(Kivo::Baby* /*baby*/) {
    if (!LevelHasBabies()) return;
    // Set before the loop, so code reached from SetInvisible already reads the new value.
    IsActive = true;
    ForEachSquadRuneBaby([](Kivo::Baby& baby) { baby.SetInvisible(); });
}

void InvisibleRune::Deactive(Kivo::Baby* /*baby*/) {
    if (!LevelHasBabies()) return;
    IsActive = false;
    ForEachSquadRuneBaby([](Kivo::Baby& baby) { baby.SetVisible(); });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::InvisibleRune, "InvisibleRune") {
    type.inherits<Kivo::Rune>();
}
