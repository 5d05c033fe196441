/*
 * Gives each rune's power to whoever leads the squad at pickup, not to the baby passed in. Every
 * Active here looks the leader up through RuneLeader, and without a squad or a leader the pickup
 * has no effect.
 */
#include "combat/LeaderRunes.h"

#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

Kivo::Baby* RuneLeader() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    return squad ? squad->LeaderBaby() : nullptr;
}

void AngelRune::Active(Kivo::Baby* /*baby*/) {
    if (Kivo::Baby* leader = RuneLeader()) leader->ActiveAngleArmor();
}

void ArmorRune::Active(Kivo::Baby* /*baby*/) {
    if (Kivo::Baby* leader = RuneLeader()) leader->SetArmor(1);
}

void BombRune::Active(Kivo::Baby* /*baby*/) {
    if (Kivo::Baby* leader = RuneLeader()) leader->SetWeapon(BombWeaponName);
}

void GunRune::Active(Kivo::Baby* /*baby*/) {
    // The name comes from the rune's own data, so one class serves every gun; BombRune uses a
    // fixed name instead.
    if (Kivo::Baby* leader = RuneLeader()) leader->SetWeapon(gunName);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::AngelRune, "AngelRune") {
    type.inherits<Kivo::Rune>();
}

MEADOWRAID_TYPE(Kivo::ArmorRune, "ArmorRune") {
    type.inherits<Kivo::Rune>();
}

MEADOWRAID_TYPE(Kivo::BombRune, "BombRune") {
    type.inherits<Kivo::Rune>();
}

MEADOWRAID_TYPE(Kivo::GunRune, "GunRune") {
    type.inherits<Kivo::Rune>();
    type.field("gunName", &Kivo::GunRune::gunName);
}

MEADOWRAID_TYPE(Kivo::CoinRune, "CoinRune") {
    type.inherits<Kivo::Rune>();
}
