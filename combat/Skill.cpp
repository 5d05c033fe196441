#include "combat/Skill.h"

#include "combat/LeaderRunes.h"
#include "combat/Rune.h"

namespace Kivo {

void Skill::Active(bool active) const {
    if (!active) return;
    if (Kivo::Rune* power = rune.get()) power->Active(RuneLeader());
}

}  // namespace Kivo
