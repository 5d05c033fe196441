/*
 * Frees a group of captives when a squad baby touches it. The trigger checks the visitor, Free
 * opens the prison and shuts the trigger, and Join turns each captive into a squad member with the
 * squad's present state. The rescue event comes last, when all of them have joined.
 */
#include "level/WhiteBabies.h"

#include <string>

#include "combat/SpeedupRune.h"
#include "core/Analytics.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Prison.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"

namespace Kivo {

void WhiteBabies::onCreate() {
    // A prison set in the editor wins; otherwise the first one among the children is taken, even
    // if inactive.
    if (!prison) prison = platform::Ref<Kivo::Prison>(getComponentInChildren<Kivo::Prison>(true));
}

void WhiteBabies::onTriggerEnter(platform::Collider& other) {
    // The add flag doubles as the lock: Free clears it, so a second baby touching the group frees
    // nobody again.
    if (!add || !FreesUs(other)) return;
    Free();
}

// Only a squad baby: neither another captive nor anything else on the squad's layer.
bool WhiteBabies::FreesUs(const platform::Collider& other) {
    if (other.object().layer() != SquadLayer) return false;
    const Baby* baby = other.getComponent<Baby>();
    return baby && baby->isActiveAndEnabled() && !baby->IsWhite();
}

void WhiteBabies::Free() {
    if (helpGo) helpGo->setActive(false);
    if (Kivo::Prison* cage = prison.get()) cage->Explosion();
    if (auto* own = getComponent<platform::Collider>()) own->setEnabled(false);
    add = false;
    // The list is taken first: joining moves each captive out of the group.
    for (Baby* captive : getComponentsInChildren<Baby>(true))
        if (captive->IsWhite()) Join(*captive);
    const Profile* profile = Profile::Instance();
    Analytics* analytics = Analytics::Instance();
    if (analytics && profile) analytics->LogEvent("level_" + std::to_string(profile->Level()) + "_save_mate");
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("glass");
    OnBabyRescure.raise();
}

void WhiteBabies::Join(Baby& captive) const {
    captive.BecomeBlueBaby(timeSpawn);
    captive.ChangeState(Baby::BabyState::Running);
    // The captive turns blue and starts running before the group gets it, so the group never
    // receives a white baby from here.
    BabyGroup* group = BabyGroup::Instance.get();
    if (group) group->AddBaby(&captive);
    // While the squad is driving, the newcomer is hidden but is already a member of the group.
    if (group && group->Driving()) captive.object().setActive(false);
    // A speed-up already running is given to the newcomer too, so it keeps pace with the squad.
    if (SpeedupRune::Type != SpeedupRune::SpeedUpType::None)
        captive.BonusSpeed(SpeedupRune::BonusSpeed, SpeedupRune::Type);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::WhiteBabies, "WhiteBabies") {
    type.field("add", &Kivo::WhiteBabies::add);
    type.field("timeSpawn", &Kivo::WhiteBabies::timeSpawn);
    type.field("prison", &Kivo::WhiteBabies::prison);
    type.field("helpGo", &Kivo::WhiteBabies::helpGo);
}
