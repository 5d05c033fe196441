/*
 * Turns a running baby's touch into a pickup. onTriggerEnter filters the contact and stores the
 * baby, then PickUp records the event, starts the power, hands the rune to the PowerupManager,
 * hides it and tells the listeners. Each service is skipped when absent, so the power starts even
 * without them.
 */
#include "combat/Rune.h"

#include <string>

#include "combat/PowerupManager.h"
#include "combat/TextFxController.h"
#include "core/Analytics.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"

namespace Kivo {

// A rune already taken this frame by another baby is hidden, and stays taken.
void Rune::onTriggerEnter(platform::Collider& other) {
    if (!object().activeSelf() || !other.object().compareTag("Baby")) return;
    Kivo::Baby* toucher = other.getComponent<Kivo::Baby>();
    if (!toucher || toucher->State() != Kivo::Baby::BabyState::Running) return;
    // Must come before PickUp, which passes the stored baby to Active.
    SetBaby(toucher);
    PickUp();
}

void Rune::SetBaby(Kivo::Baby* value) {
    baby = platform::Ref<Kivo::Baby>(value);
}

void Rune::PickUp() {
    const Profile* profile = Profile::Instance();
    // On level 7 a rune object named Magnet logs level_7_pick_rune_Magnet; without a profile the
    // level is 0.
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 0) + "_pick_rune_" +
                            object().name());
    const Gameplay* gameplay = Gameplay::Instance.get();
    if (Kivo::Level* level = gameplay ? gameplay->Level() : nullptr) level->PowerUpPicked();
    Active(baby.get());
    if (PowerupManager* powerups = PowerupManager::Instance.get()) powerups->AddRune(this);
    // Hidden rather than destroyed, since the manager has just been given this pointer and the
    // event below passes it on.
    object().setActive(false);
    const platform::Vec3 at = transform().position();
    if (FxController* fx = FxController::Instance.get()) fx->ShowRuneCollectFx(at);
    if (TextFxController* texts = TextFxController::Instance.get())
        texts->ShowText(FloatText, at + platform::Vec3::up() * TextHeight);
    // Raised after the hiding, so a RuneGroup that hears it only has its other runes left to hide.
    OnRuneCollected.raise(this);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(soundFxName, 1.0f);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Rune, "Rune") {
    type.field("FloatText", &Kivo::Rune::FloatText);
    type.field("Duration", &Kivo::Rune::Duration);
    type.field("soundFxName", &Kivo::Rune::soundFxName);
}
