/*
 * Slides two door halves apart and together, driven by trigger events, frames and outside calls.
 * An entry into the trigger or DoOpenDoor starts the opening from Closed; onFrame then advances
 * the slide and, once the door is Open, watches the count of characters and starts the closing.
 * StartSliding is the one way into Animating and Slide the one way out, so nothing here reverses a
 * slide under way.
 */
#include "level/DoubleSlidingDoorController.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/math/LayerMask.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace Kivo {

void DoubleSlidingDoorController::onStart() {
    // The halves part along local z, with the default distance to 0.88 and -0.88.
    leftDoorOpenPosition = {0, 0, slideDistance};
    rightDoorOpenPosition = {0, 0, -slideDistance};
    if (!audioSource)
        audioSource = platform::Ref<platform::AudioSource>(getComponent<platform::AudioSource>());
}

void DoubleSlidingDoorController::onTriggerEnter(platform::Collider& other) {
    if (status == DoubleSlidingDoorStatus::Closed) StartSliding(true);
    if (IsCharacter(other)) ++objectsOnDoorArea;
}

void DoubleSlidingDoorController::onTriggerExit(platform::Collider& other) {
    // The recount in onFrame may already have dropped this character, so its exit must not take
    // the count below zero.
    if (IsCharacter(other)) objectsOnDoorArea = std::max(objectsOnDoorArea - 1, 0);
}

void DoubleSlidingDoorController::onFrame() {
    if (status == DoubleSlidingDoorStatus::Animating) return Slide();
    if (status != DoubleSlidingDoorStatus::Open) return;
    // A recount that finds nobody closes the door in this same frame. With the count already at 0
    // the physics query is skipped.
    if (objectsOnDoorArea > 0) objectsOnDoorArea = CharactersInDoorway();
    if (objectsOnDoorArea == 0) StartSliding(false);
}

// With nobody counted, a door opened this way closes again on the frame after it reaches Open.
bool DoubleSlidingDoorController::DoOpenDoor() {
    if (status != DoubleSlidingDoorStatus::Closed) return false;
    StartSliding(true);
    return true;
}

bool DoubleSlidingDoorController::DoCloseDoor() {
    if (status != DoubleSlidingDoorStatus::Open) return false;
    StartSliding(false);
    return true;
}

bool DoubleSlidingDoorController::IsCharacter(const platform::Collider& other) {
    return other.object().layer() == platform::Physics::layerFromName(CharactersLayer);
}

void DoubleSlidingDoorController::StartSliding(bool open) {
    const auto& clip = open ? doorOpeningSoundClip : doorClosingSoundClip;
    if (clip && audioSource) audioSource->playOneShot(clip, SoundVolume);
    status = DoubleSlidingDoorStatus::Animating;
    opening = open;
    t = 0;
}

// The frame after the halves reach their end, the door counts as there.
void DoubleSlidingDoorController::Slide() {
    if (t >= 1) {
        status = opening ? DoubleSlidingDoorStatus::Open : DoubleSlidingDoorStatus::Closed;
        return;
    }
    // At speed 1 a slide takes one second. t may overshoot 1, so the pose is clamped. Closing runs
    // the same path backwards: t = 0.25 gives open = 0.75.
    t += platform::Time::frameTime() * speed;
    const float open = opening ? std::min(t, 1.0f) : 1 - std::min(t, 1.0f);
    if (halfDoorLeftTransform)
        halfDoorLeftTransform->setLocalPosition(
            platform::Vec3::slerp(leftDoorClosedPosition, leftDoorOpenPosition, open));
    if (halfDoorRightTransform)
        halfDoorRightTransform->setLocalPosition(
            platform::Vec3::slerp(rightDoorClosedPosition, rightDoorOpenPosition, open));
}

int DoubleSlidingDoorController::CharactersInDoorway() {
    const platform::Collider* doorway = getComponent<platform::Collider>();
    const int layer = platform::Physics::layerFromName(CharactersLayer);
    if (!doorway || layer < 0) return 0;
    const platform::Bounds area = doorway->bounds();
    // A sphere through the corners of the box is the coarse query: half sizes 1, 2 and 2 give a
    // radius of 3. The bounds test below then drops what only the sphere touches.
    const int found = platform::Physics::overlapSphere(area.center, area.extents.magnitude(), overlaps,
                                                       platform::LayerMask::fromLayers({layer}));
    // Colliders are counted, not characters; onFrame needs to know only whether the result is
    // zero.
    return static_cast<int>(std::count_if(
        overlaps.begin(), overlaps.begin() + found,
        [&](const platform::Collider* c) { return c && c != doorway && c->bounds().intersects(area); }));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::DoubleSlidingDoorController, "DoubleSlidingDoorController") {
    type.field("halfDoorLeftTransform", &Kivo::DoubleSlidingDoorController::halfDoorLeftTransform);
    type.field("halfDoorRightTransform", &Kivo::DoubleSlidingDoorController::halfDoorRightTransform);
    type.field("slideDistance", &Kivo::DoubleSlidingDoorController::slideDistance);
    type.field("speed", &Kivo::DoubleSlidingDoorController::speed);
    type.field("doorOpeningSoundClip", &Kivo::DoubleSlidingDoorController::doorOpeningSoundClip);
    type.field("doorClosingSoundClip", &Kivo::DoubleSlidingDoorController::doorClosingSoundClip);
    type.field("audioSource", &Kivo::DoubleSlidingDoorController::audioSource);
}
