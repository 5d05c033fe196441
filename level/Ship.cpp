/*
 * Runs the finish ship as a short sequence of animator triggers, sound, smoke and movement.
 * onCreate settles which model is shown, and the later steps work through that one animator and
 * the smoke found under it. Fly starts two timers side by side, one leading to TakeOff and one to
 * RiseAway. Both are linked to the ship and look it up again before acting.
 */
#include "level/Ship.h"

#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "core/SoundManager.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/ParticleSystem.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr const char* kFlySound = "ship01";
constexpr float kSmokeDelay = 0.3f;
// Counted from Fly, not from the smoke: smoke comes at 0.3 s, the rise runs from 1.0 s to 2.3 s.
constexpr float kRiseDelay = 1.0f;
constexpr float kRise = 10.0f;
constexpr float kRiseSeconds = 1.3f;

bool NewShips() {
    // Without a config the answer is false, which leaves the first model in use.
    Config* config = Config::Instance();
    return config && config->ExperiementManager().ABTest() == AB::NewShips;
}

void Show(const platform::Ref<platform::Animator>& model, bool shown) {
    if (model) model->object().setActive(shown);
}

}  // namespace

void Ship::onCreate() {
    animator = shipAnimator;
    // If both fields name the same animator, the two Show calls would switch the one model on and
    // then off again, so the choice is skipped.
    if (shipAnimator != shipAnimator2) {
        // The variant alone is not enough: without a second model the first stays visible.
        const bool second = NewShips() && shipAnimator2;
        Show(shipAnimator, !second);
        Show(shipAnimator2, second);
        if (second) animator = shipAnimator2;
    }
    const platform::Animator* shown = animator.get();
    // The search includes inactive objects, since the smoke may be switched off until take-off.
    smokeFx = platform::Ref<platform::ParticleSystem>(
        shown ? shown->object().getComponentInChildren<platform::ParticleSystem>(true) : nullptr);
}

void Ship::onStart() {
    // The position is taken once, so babies keep the same target even when the model moves later.
    // Without a boarding point the ship's own position serves.
    posInside = inside ? inside->position() : transform().position();
}

void Ship::OpenDoor() {
    // Nothing here resets the flag, so repeated calls set the trigger once.
    if (opened) return;
    opened = true;
    if (animator) animator->setTrigger("Open");
}

void Ship::Fly() {
    flying = true;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(kFlySound);
    if (animator) animator->setTrigger("Close");
    const platform::Ref<Ship> self(this);
    platform::tween::delayedCall(kSmokeDelay, [self] {
        if (Ship* ship = self.get()) ship->TakeOff();
    }).link(self);
    platform::tween::delayedCall(kRiseDelay, [self] {
        if (Ship* ship = self.get()) ship->RiseAway();
    }).link(self);
}

void Ship::TakeOff() {
    if (platform::ParticleSystem* smoke = smokeFx.get()) {
        // The object is activated before play, because a particle system on an inactive object
        // does not run.
        smoke->object().setActive(true);
        smoke->play();
    }
    if (animator) animator->setTrigger("Fly");
}

void Ship::RiseAway() {
    platform::Animator* shown = animator.get();
    if (!shown) return;
    // The animator is stopped first so that it cannot write over the position the tween is moving.
    shown->setEnabled(false);
    // Relative makes the 10 an offset from the current local position, not a target height.
    platform::tween::localMove(platform::Ref<platform::Transform>(&shown->transform()),
                               platform::Vec3::up() * kRise, kRiseSeconds)
        .setRelative()
        .setEase(platform::Ease::InOutSine);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Ship, "Ship") {
    type.field("inside", &Kivo::Ship::inside);
    type.field("shipAnimator", &Kivo::Ship::shipAnimator);
    type.field("shipAnimator2", &Kivo::Ship::shipAnimator2);
    type.field("NewShip", &Kivo::Ship::NewShip);
    type.operation("OpenDoor", &Kivo::Ship::OpenDoor);
    type.operation("Fly", &Kivo::Ship::Fly);
}
