#include "combat/GiantRune.h"

#include "combat/LeaderRunes.h"
#include "combat/SquadRunes.h"
#include "level/Baby.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Kivo {

// The giant is always the leader, and only the giant stays in sight: a follower that picked the rune
// hides inside it like the others.
void GiantRune::Active(Kivo::Baby* /*baby*/) {
    Kivo::Baby* leader = RuneLeader();
    if (!leader) return;
    IsActive = true;
    const platform::Vec3 at = leader->transform().position();
    ForEachSquadRuneBaby([leader, at](Kivo::Baby& member) {
        if (&member == leader || !member.object().activeSelf()) return;
        member.object().setActive(false);
        member.Teleport(at);
    });
    leader->ActiveGiant();
}

void GiantRune::Deactive(Kivo::Baby* /*baby*/) {
    Kivo::Baby* leader = RuneLeader();
    if (!leader) return;
    IsActive = false;
    leader->DeactiveGiant();
    leader->CheckDummy();
    const platform::Vec3 at = leader->transform().position();
    ForEachSquadRuneBaby([at](Kivo::Baby& member) {
        if (member.object().activeSelf()) return;
        member.object().setActive(true);
        const platform::Vec2 r = platform::Random::insideUnitCircle();
        member.Teleport(at + platform::Vec3{ScatterRadius * r.x, 0.0f, ScatterRadius * r.y});
        member.CheckDummy();
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GiantRune, "GiantRune") {
    type.inherits<Kivo::Rune>();
}
