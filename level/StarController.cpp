/*
 * Decides when a level is won or lost from two static Baby events, a finish and a blue baby's
 * death. Both handlers ask whether any baby is still active. Once boarding has begun, deaths can
 * no longer lose the level; they can only complete the win. Win then sets the ending in motion and
 * leaves the last step to a delayed call.
 */
#include "level/StarController.h"

#include <algorithm>

#include "core/Profile.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "level/Ship.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// The ship's take-off plays this long before the win screen comes.
constexpr float kWinDelay = 1.0f;

}  // namespace

void StarController::onEnable() {
    finishSubscription =
        Baby::OnFinish.subscribe(platform::Handler<Baby*>::bind(this, &StarController::OnBabyFinish));
    deadSubscription =
        Baby::OnBlueBabyDead.subscribe(platform::Handler<Baby*>::bind(this, &StarController::OnBlueBabyDead));
}

// The handlers are bound to this object, so they must not outlive its enabled time.
void StarController::onDisable() {
    finishSubscription.reset();
    deadSubscription.reset();
}

bool StarController::NoActiveBaby() {
    const BabyGroup* group = BabyGroup::Instance.get();
    // A missing group counts as having no active baby.
    if (!group) return true;
    const auto& babies = group->Babies();
    return std::none_of(babies.begin(), babies.end(),
                        [](const platform::Ref<Baby>& baby) { return baby && baby->object().activeSelf(); });
}

bool StarController::Boarding() const {
    // A baby counted by OnBabyFinish is enough; otherwise one already in the Finish state, not yet
    // counted, also means boarding.
    if (SaveAmount > 0) return true;
    const BabyGroup* group = BabyGroup::Instance.get();
    if (!group) return false;
    const auto& babies = group->Babies();
    return std::any_of(babies.begin(), babies.end(), [](const platform::Ref<Baby>& baby) {
        return baby && baby->State() == Baby::BabyState::Finish;
    });
}

void StarController::OnBabyFinish(Baby* /*baby*/) {
    // Counted before the check, so Boarding holds from here on. With three babies and one still
    // active, the second finish only counts; the last one wins.
    ++SaveAmount;
    if (NoActiveBaby()) Win();
}

void StarController::OnBlueBabyDead(Baby* /*baby*/) {
    if (Boarding()) {
        // The last active baby may die after others have boarded, and no finish event would follow
        // to trigger the win.
        if (NoActiveBaby()) Win();
        return;
    }
    const BabyGroup* group = BabyGroup::Instance.get();
    Gameplay* gameplay = Gameplay::Instance.get();
    // No loss while the group still counts action babies or has miniImposterActived set. Without a
    // group, only the gameplay's own state matters.
    if (!gameplay || (group && (group->ActionBabyCount() != 0 || group->miniImposterActived))) return;
    if (!gameplay->WinLevel()) gameplay->Lose();
}

void StarController::Win() {
    if (BabyGroup* group = BabyGroup::Instance.get()) group->GameEnd();
    if (Gameplay* gameplay = Gameplay::Instance.get())
        if (Kivo::Ship* ship = gameplay->Ship()) ship->Fly();
    // The level moves up at once, say from 7 to 8, while the gameplay's win waits out the delay.
    if (Profile* profile = Profile::Instance()) profile->SetLevel(profile->Level() + 1);
    // Linked to this level, so a reload within the second wins nothing for the next one.
    platform::tween::delayedCall(kWinDelay, [] {
        // Instances are looked up when the delay ends, since they may have changed or gone by
        // then.
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("ship02", 1.0f);
        if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->Win();
    }).link(platform::Ref<StarController>(this));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::StarController, "StarController") {
    type.field("SaveAmount", &Kivo::StarController::SaveAmount);
    type.field("Stars", &Kivo::StarController::Stars);
}
