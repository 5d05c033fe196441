/*
 * Hands a skill's activation to its rune, aimed at whoever RuneLeader() returns at that moment
 * rather than a stored leader. A skill without a rune does nothing, and no ending is scheduled
 * here.
 */
#include "combat/Skill.h"

#include "combat/LeaderRunes.h"
#include "combat/Rune.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Sprite.h"

namespace Kivo {

void Skill::Active(bool active) const {
    if (!active) return;
    if (Kivo::Rune* power = rune.get()) power->Active(RuneLeader());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Skill, "Skill") {
    type.field("sprite", &Kivo::Skill::sprite);
    type.field("rune", &Kivo::Skill::rune);
    type.field("timeExist", &Kivo::Skill::timeExist);
    type.field("activeImmediately", &Kivo::Skill::activeImmediately);
    type.field("coinBonus", &Kivo::Skill::coinBonus);
}
