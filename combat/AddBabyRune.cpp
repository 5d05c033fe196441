/*
 * Adds two babies to the squad by copying the template held in GameplayData on either side of the
 * current leader. The baby passed in is ignored; the position comes from RuneLeader(), and
 * BabyGroup takes over each finished copy.
 */
#include "combat/AddBabyRune.h"

#include "combat/LeaderRunes.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "level/GameplayData.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"

namespace Kivo {

void AddBabyRune::Active(Kivo::Baby* /*baby*/) {
    Kivo::Baby* leader = RuneLeader();
    const GameplayData* data = GameplayData::Instance.get();
    BabyGroup* squad = BabyGroup::Instance.get();
    if (!leader || !squad || !data || !data->babyTemplate) {
        platform::log::warning("AddBabyRune: no leader or baby template, no babies added");
        return;
    }
    Gameplay* gameplay = Gameplay::Instance.get();
    platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
    const platform::Vec3 at = leader->transform().position();
    // With the leader at (1, 0, 5) the two places are (0.8, 0, 4.8) and (1.2, 0, 4.8).
    for (const float side : {-Offset, Offset}) {
        const platform::Vec3 place = at + platform::Vec3{side, 0.0f, -Offset};
        platform::Object* copy = platform::instantiate(data->babyTemplate, place, platform::Quat::identity(), parent);
        Kivo::Baby* newcomer = copy ? copy->getComponent<Kivo::Baby>() : nullptr;
        // A copy that fails or carries no Baby is skipped on its own, so the other side can still
        // join.
        if (!newcomer) continue;
        copy->setActive(true);
        newcomer->Teleport(place);
        squad->AddBaby(newcomer);
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::AddBabyRune, "AddBabyRune") {
    type.inherits<Kivo::Rune>();
}
