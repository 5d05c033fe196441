/*
 * Plays a frog's leap and splash. onCreate poses the frog and hides the water effects, a Baby
 * entering the trigger calls Jump, and Jump starts a tween for the leap beside a routine that ends
 * in OnTouchWater. Tween and routine do not know of each other, so the splash meets the landing
 * only through the durations they share.
 */
#include "combat/Frog.h"

#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr float kJumpPower = 1.0f;
// The splash waits for the leap's own delay on top of its share of the leap.
constexpr float kSplashLag = 0.2f;

void setShown(const platform::Ref<platform::Transform>& t, bool shown) {
    if (t) t->object().setActive(shown);
}

void play(const char* key) {
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(key, 1.0f);
}

}  // namespace

void Frog::onCreate() {
    if (animator) animator->setEnabled(false);
    if (model && jumpTransform) {
        platform::Vec3 flat = jumpTransform->position() - model->position();
        // Dropping the height difference keeps the frog upright, turning only about the vertical
        // axis even when the landing spot lies lower.
        flat.y = 0;
        const platform::Vec3 facing = flat.normalized();
        // A landing spot straight above or below leaves no level direction to face, so the model
        // keeps its rotation.
        if (facing.sqrMagnitude() > 0) model->setRotation(platform::Quat::lookRotation(facing));
    }
    if (model) frogStartPosition = model->position();
    setShown(ripple, false);
    setShown(waterFX, false);
}

void Frog::onTriggerEnter(platform::Collider& other) {
    if (other.object().tag() != "Baby") return;
    Jump();
    // This is what limits the leap to one; Jump keeps no record of having run.
    if (triggerCollider) triggerCollider->setEnabled(false);
}

void Frog::Jump() {
    if (!model) return;
    model->setPosition(frogStartPosition);
    if (beoAnimator) beoAnimator->setTrigger("Impact");
    // Under the level driver the frog no longer follows its former parent while it leaps.
    if (Gameplay* gameplay = Gameplay::Instance.get()) model->setParent(&gameplay->transform(), true);
    setShown(ripple, true);
    // With no landing spot the frog hops in place.
    const platform::Vec3 to = jumpTransform ? jumpTransform->position() : model->position();
    const platform::Ref<platform::Transform> frog = model;
    platform::tween::jump(model, to, kJumpPower, 1, jumpDuration)
        .setEase(platform::Ease::Linear)
        .setDelay(Delay)
        .onComplete([frog] {
            if (frog) frog->object().setActive(false);
        });
    // With the defaults this is 0.8 * 1.0 + 0.2 = 1.0 s from now, 80% into a leap that itself
    // starts after 0.2 s. kSplashLag repeats the value of Delay, so the two must change together.
    startRoutine(TouchWaterLater(waterTouch * jumpDuration + kSplashLag));
    if (animator) animator->setEnabled(true);
    play("frog");
}

void Frog::OnTouchWater() {
    if (!waterFX) return;
    // Only x and z come from the animated frog; the height is fixed at 0. Without an animator the
    // effect keeps its own x and z.
    const platform::Vec3 at = animator ? animator->transform().position() : waterFX->position();
    waterFX->setPosition({at.x, 0, at.z});
    waterFX->object().setActive(true);
    play("water_drop");
}

platform::Routine Frog::TouchWaterLater(float seconds) {
    co_await platform::wait::seconds(seconds);
    OnTouchWater();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Frog, "Frog") {
    type.field("model", &Kivo::Frog::model);
    type.field("jumpTransform", &Kivo::Frog::jumpTransform);
    type.field("jumpRadius", &Kivo::Frog::jumpRadius);
    type.field("jumpDuration", &Kivo::Frog::jumpDuration);
    type.field("waterTouch", &Kivo::Frog::waterTouch);
    type.field("animator", &Kivo::Frog::animator);
    type.field("beoAnimator", &Kivo::Frog::beoAnimator);
    type.field("triggerCollider", &Kivo::Frog::triggerCollider);
    type.field("ripple", &Kivo::Frog::ripple);
    type.field("waterFX", &Kivo::Frog::waterFX);
}
