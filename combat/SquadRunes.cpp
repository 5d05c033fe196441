#include "combat/SquadRunes.h"

#include "level/Baby.h"
#include "level/BabyGroup.h"

namespace Kivo {

void ForEachSquadRuneBaby(const std::function<void(Baby&)>& step) {
    const BabyGroup* squad = BabyGroup::Instance.get();
    if (!squad) return;
    // A copy: a step may change the squad.
    const std::vector<platform::Ref<Baby>> members = squad->Babies();
    for (const platform::Ref<Baby>& member : members)
        if (Baby* baby = member.get()) step(*baby);
}

}  // namespace Kivo
