/*
 * Checks the joint's settings and keeps the physics world in step with them. The setters for the
 * anchor, axes and limits refuse bad input before storing anything, so a refused call leaves the
 * joint as it was and rebuilds nothing. An accepted value is stored and then passed on through
 * rebuild(). Enabling adds the joint to the world; disabling or destroying it releases it.
 */
#include "platform/physics/CharacterJoint.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/RigidBody.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace platform {

namespace {

bool usableAxis(Vec3 v, const char* what) {
    // The normalized vector is what must differ from zero, so anything normalized() turns into
    // zero is refused. The setters store the axis at the length given.
    if (std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z) && v.normalized() != Vec3::zero())
        return true;
    log::warning(std::string("CharacterJoint: ") + what +
                 " must be a finite, non-zero direction; the old one stays");
    return false;
}

bool usableAngle(float degrees, const char* what) {
    if (std::isfinite(degrees)) return true;
    log::warning(std::string("CharacterJoint: ") + what + " is not finite; the old limits stay");
    return false;
}

}  // namespace

// World's destructor frees objects without running hooks, so onDisable may not have released this
// joint.
CharacterJoint::~CharacterJoint() {
    detail::PhysicsWorld::release(*this);
}

void CharacterJoint::onEnable() {
    if (auto* world = detail::PhysicsWorld::get("CharacterJoint")) world->addJoint(*this);
}

void CharacterJoint::onDisable() {
    detail::PhysicsWorld::release(*this);
}

void CharacterJoint::rebuild() {
    detail::PhysicsWorld::rebuild(*this);
}

void CharacterJoint::setConnectedBody(RigidBody* body) {
    connected_ = Ref<RigidBody>(body);
    rebuild();
}

void CharacterJoint::setAnchor(Vec3 anchor) {
    if (!std::isfinite(anchor.x) || !std::isfinite(anchor.y) || !std::isfinite(anchor.z)) {
        log::warning("CharacterJoint: the anchor is not finite; the old one stays");
        return;
    }
    anchor_ = anchor;
    rebuild();
}

void CharacterJoint::setAxis(Vec3 axis) {
    if (!usableAxis(axis, "the axis")) return;
    axis_ = axis;
    rebuild();
}

void CharacterJoint::setSwingAxis(Vec3 axis) {
    if (!usableAxis(axis, "the swing axis")) return;
    swingAxis_ = axis;
    rebuild();
}

void CharacterJoint::setTwistLimits(float low, float high) {
    // Both limits are checked before either is stored. The order given does not matter: (70, -20)
    // gives low -20 and high 70.
    if (!usableAngle(low, "the low twist limit") || !usableAngle(high, "the high twist limit")) return;
    lowTwist_ = std::min(low, high);
    highTwist_ = std::max(low, high);
    rebuild();
}

void CharacterJoint::setSwingLimits(float swing1, float swing2) {
    if (!usableAngle(swing1, "the first swing limit") || !usableAngle(swing2, "the second swing limit"))
        return;
    // The sign is dropped, so -30 is stored as 30.
    swing1_ = std::fabs(swing1);
    swing2_ = std::fabs(swing2);
    rebuild();
}

}  // namespace platform
