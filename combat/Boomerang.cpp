/*
 * Flies the blade out to a fixed point, holds it there, then brings it back to wherever the hand
 * is by then. Shoot sets the far point and starts the flight; onFrame moves the blade and asks
 * ChangeState for the next leg, and ChangeState does the setup each leg needs. Init supplies the
 * hand first, since a return without one ends at once in Idle. Hits counted through
 * Boss::OnTakeDamage feed SpeedUp, which scales the speed of later legs.
 */
#include "combat/Boomerang.h"

#include <cmath>

#include "combat/Boss.h"
#include "core/Rotate.h"
#include "level/BaseCarve.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/event/Handler.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/time/Time.h"

namespace Kivo {
namespace {

void moveUnderLevel(platform::Transform& moved) {
    if (Gameplay* gameplay = Gameplay::Instance.get()) moved.setParent(&gameplay->transform(), true);
}

}  // namespace

void Boomerang::Init(platform::Transform* hand) {
    target = platform::Ref<platform::Transform>(hand);
    moveUnderLevel(transform());
}

void Boomerang::IgnoreOwner(platform::Collider* owner) {
    // Kept even when the pair cannot be ignored yet, because ChangeState passes it in again at
    // each state change.
    ownerCollider = platform::Ref<platform::Collider>(owner);
    if (owner && damageCollider && owner->isActiveAndEnabled() && damageCollider->isActiveAndEnabled())
        platform::Physics::ignoreCollision(*owner, *damageCollider);
}

void Boomerang::Shoot(platform::Vec3 direction) {
    // The length of the direction counts too: a unit vector with the default flyDistance of 2
    // gives a point 2 units away.
    destinationPos = transform().position() + direction * flyDistance;
    ChangeState(State::GoHead);
}

void Boomerang::onStart() {
    bossTakeDamageCount = 0;
    // The handler is bound to this object, so onDestroy has to drop the subscription before the
    // object is gone.
    bossHit =
        Boss::OnTakeDamage.subscribe(platform::Handler<Boss*>::bind(this, &Boomerang::OnBossTakeDamage));
}

void Boomerang::onDestroy() {
    bossHit.reset();
}

void Boomerang::OnBossTakeDamage(Boss* /*boss*/) {
    ++bossTakeDamageCount;
}

void Boomerang::onEnable() {
    HandPose();
}

void Boomerang::ChangeState(State next) {
    if (next == state) return;
    state = next;
    // Enabled ahead of IgnoreOwner, which skips a disabled collider. For Idle, HandPose switches
    // it off again below.
    if (damageCollider) damageCollider->setEnabled(true);
    IgnoreOwner(ownerCollider.get());
    if (next != State::Idle) {
        if (rotate) rotate->setEnabled(true);
        if (fx) fx->setActive(true);
    }
    switch (next) {
        case State::GoHead:
            // Read once per leg, so a hit taken in mid-flight speeds up the next leg, not this
            // one.
            speed = StartForwardSpeed * SpeedUp();
            transform().setRotation(platform::Quat::identity());
            moveUnderLevel(transform());
            break;
        case State::GoBack:
            speed = StartBackSpeed * SpeedUp();
            break;
        case State::Idle:
            HandPose();
            break;
        case State::Destination:
            desinationTime = 0;
            break;
    }
}

float Boomerang::SpeedUp() const {
    // Compound growth: with 0.15, two hits give 1.15 * 1.15 = 1.3225, so a start speed of 10
    // becomes 13.225. No hits give 1.
    return std::pow(1 + increamentSpeed, static_cast<float>(bossTakeDamageCount));
}

void Boomerang::HandPose() {
    if (rotate) rotate->setEnabled(false);
    if (fx) fx->setActive(false);
    if (idleRotate) transform().setRotation(idleRotate->rotation());
    if (damageCollider) damageCollider->setEnabled(false);
    if (target) transform().setPosition(target->position());
}

void Boomerang::onFrame() {
    switch (state) {
        case State::GoHead:
            CutGrass();
            if (FlyTo(destinationPos)) ChangeState(State::Destination);
            break;
        case State::Destination:
            CutGrass();
            desinationTime += platform::Time::frameTime();
            if (desinationTime >= desinationDuration) ChangeState(State::GoBack);
            break;
        case State::GoBack:
            CutGrass();
            // The hand's position is read again each frame, so the blade follows a boss that walks
            // during the return.
            if (!target || FlyTo(target->position())) ChangeState(State::Idle);
            break;
        case State::Idle:
            if (target) {
                const platform::Transform& pose = idleRotate ? *idleRotate : *target;
                transform().setPositionAndRotation(pose.position(), pose.rotation());
            }
            break;
    }
}

bool Boomerang::FlyTo(platform::Vec3 point) {
    const platform::Vec3 next = platform::Vec3::moveTowards(transform().position(), point,
                                                            speed * platform::Time::smoothedFrameTime());
    transform().setPosition(next);
    // Measured from the new position, so the frame that reaches the point also reports the
    // arrival.
    return platform::Vec3::distance(next, point) < epsilon;
}

void Boomerang::CutGrass() const {
    if (!carve) return;
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    if (Field* field = level ? level->Field() : nullptr)
        field->Carve(carve->transform().position(), carve->transform().lossyScale().x);
}

}  // namespace Kivo

// Binds the tuning values and part references to their names; flight state, hand and hit count are
// left out and set at run time.
MEADOWRAID_TYPE(Kivo::Boomerang, "Boomerang") {
    type.field("flyDistance", &Kivo::Boomerang::flyDistance);
    type.field("StartForwardSpeed", &Kivo::Boomerang::StartForwardSpeed);
    type.field("StartBackSpeed", &Kivo::Boomerang::StartBackSpeed);
    type.field("increamentSpeed", &Kivo::Boomerang::increamentSpeed);
    type.field("desinationDuration", &Kivo::Boomerang::desinationDuration);
    type.field("damageCollider", &Kivo::Boomerang::damageCollider);
    type.field("idleRotate", &Kivo::Boomerang::idleRotate);
    type.field("carve", &Kivo::Boomerang::carve);
    type.field("rotate", &Kivo::Boomerang::rotate);
    type.field("fx", &Kivo::Boomerang::fx);
}
