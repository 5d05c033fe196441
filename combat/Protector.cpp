/*
 * Sweeps a guard between two fixed directions. onCreate works both out from the placed forward,
 * then onFrame alternates Turn, which rotates until the side is reached, and Hold, which waits and
 * flips the side. ThrowEvent or ChangeState can leave that loop: onFrame does nothing in Hitting
 * or Idle.
 */
#include "combat/Protector.h"

#include "combat/ArcView.h"
#include "combat/Spear.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"

namespace Kivo {
namespace {

// Close enough to a side to hold it.
constexpr float kAtSide = 0.5f;
constexpr float kRayHeight = 0.4f;

platform::Vec3 Turned(platform::Vec3 direction, float degrees) {
    return platform::Quat::euler(0.0f, degrees, 0.0f) * direction;
}

}  // namespace

void Protector::onCreate() {
    if (ArcView* sector = arc.get()) {
        // The range is divided by the body's scale, 3 at scale 1.5 giving 2; a zero scale leaves
        // it undivided.
        const float scale = transform().localScale().x;
        sector->SetData(scale != 0.0f ? attackRange / scale : attackRange, attackAngle);
    }
    forward = transform().forward();
    // The sweep is narrowed by half the sector so that its edges stop at the view's edges: with 30
    // and 15 the sides are -7.5 and 7.5 degrees, and the sector's outer edge reaches 15.
    leftDirection = Turned(forward, attackAngle / 2.0f - viewAngle / 2.0f);
    rightDirection = Turned(forward, viewAngle / 2.0f - attackAngle / 2.0f);
    // Moved out to the parent with its world pose kept, so the base does not turn with the body.
    if (standObject) standObject->setParent(transform().parent(), true);
    created = true;
}

void Protector::onFrame() {
    if (state == State::Waiting)
        Hold();
    else if (state == State::Rotating)
        Turn();
}

void Protector::Hold() {
    waitTime += platform::Time::frameTime();
    if (waitTime < WaitDuration) return;
    // The side flips when the hold ends, so while Waiting rotatingLeft still names the side being
    // held.
    rotatingLeft = !rotatingLeft;
    state = State::Rotating;
}

void Protector::Turn() {
    const platform::Vec3 side = rotatingLeft ? leftDirection : rightDirection;
    const platform::Quat to = platform::Quat::lookRotation(side);
    transform().setRotation(
        platform::Quat::rotateTowards(transform().rotation(), to, rotateSpeed * platform::Time::frameTime()));
    if (platform::Vec3::angle(transform().forward(), side) >= kAtSide) return;
    state = State::Waiting;
    waitTime = 0.0f;
}

void Protector::ThrowEvent() {
    state = State::Idle;
}

void Protector::ChangeState(State next) {
    if (state == next) return;
    state = next;
    if (state == State::Waiting) waitTime = 0.0f;
}

// Before onCreate the stored forward is still zero, hence the live one.
platform::Vec3 Protector::DrawForward() const {
    return created ? forward : transform().forward();
}

platform::Vec3 Protector::RayOrigin() const {
    const platform::Vec3 at = transform().position();
    return {at.x, kRayHeight, at.z};
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Protector, "Protector") {
    type.field("rotatingLeft", &Kivo::Protector::rotatingLeft);
    type.field("viewAngle", &Kivo::Protector::viewAngle);
    type.field("attackRange", &Kivo::Protector::attackRange);
    type.field("attackAngle", &Kivo::Protector::attackAngle);
    type.field("rotateSpeed", &Kivo::Protector::rotateSpeed);
    type.field("WaitDuration", &Kivo::Protector::WaitDuration);
    type.field("targetLayer", &Kivo::Protector::targetLayer);
    type.field("viewColor", &Kivo::Protector::viewColor);
    type.field("attackColor", &Kivo::Protector::attackColor);
    type.field("arc", &Kivo::Protector::arc);
    type.field("spear", &Kivo::Protector::spear);
    type.field("ani", &Kivo::Protector::ani);
    type.field("standObject", &Kivo::Protector::standObject);
    type.operation("ThrowEvent", &Kivo::Protector::ThrowEvent);
}
