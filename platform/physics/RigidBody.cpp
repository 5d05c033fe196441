/*
 * Keeps a body's settings and passes them, with pushes and moves, to the physics world. Setters
 * check a value, store it, then tell the world. The entry_ pointer, which nothing here assigns,
 * decides where motion lives: with an entry, velocities are read from and written to the world and
 * moves become targets for the next step; without one, velocities wait in the fields and moves go
 * straight to the transform. onEnable repairs the fields and enters the world, and onDisable
 * leaves it.
 */
#include "platform/physics/RigidBody.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/physics/detail/PhysicsWorld.h"

namespace platform {

namespace {

using detail::PhysicsWorld;

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Setters may run before the component is attached; only a created one is sure to have an object.
std::string owner(const RigidBody& body) {
    return body.isCreated() ? "RigidBody on '" + body.object().name() + "'" : std::string("RigidBody");
}

bool acceptAmount(const RigidBody& body, float value, bool zeroAllowed, const char* what) {
    // NaN and infinity fail first. Zero is fine for drag or a spin limit but not for mass, since
    // Bullet treats a body of zero mass as static.
    if (std::isfinite(value) && (value > 0.0f || (zeroAllowed && value == 0.0f))) return true;
    log::warning(owner(body) + ": " + what + " " + std::to_string(value) + " refused; the old value stays");
    return false;
}

}  // namespace

// The world's entry holds a plain pointer to this body, so it has to go before the body does.
RigidBody::~RigidBody() {
    PhysicsWorld::release(*this);
}

void RigidBody::onEnable() {
    // Content writes the fields directly, past the setters' checks.
    if (!std::isfinite(mass_) || mass_ <= 0.0f) {
        log::warning(owner(*this) + ": mass " + std::to_string(mass_) + " is not positive; it weighs 1");
        mass_ = 1.0f;
    }
    // Written as a negated >= so that NaN, which fails every comparison, is replaced too; a plain
    // < 0 would let it pass. Both -2 and NaN become 0, with no warning.
    if (!(drag_ >= 0.0f)) drag_ = 0.0f;
    if (!(angularDrag_ >= 0.0f)) angularDrag_ = 0.0f;
    // Falls back to the default of 7, because a limit of 0 would stop the body from turning at
    // all.
    if (!(maxAngularVelocity_ >= 0.0f)) maxAngularVelocity_ = kDefaultMaxAngularVelocity;
    // Comes last, so that the world is given the repaired values.
    if (auto* world = PhysicsWorld::get("RigidBody")) world->addBody(*this);
}

// Velocities are cleared on leaving rather than on entering, so one set while the body is out
// survives until it is enabled again.
void RigidBody::onDisable() {
    PhysicsWorld::release(*this);
    // A body coming back starts at rest, as a fresh one would.
    velocity_ = angularVelocity_ = Vec3::zero();
}

// True means refused, so callers return on it. They test it before kinematic_, so a bad vector is
// logged even on a body that would ignore it.
bool RigidBody::refuseNonFinite(Vec3 v, const char* what) const {
    if (finite(v)) return false;
    log::error(owner(*this) + ": a non-finite " + what + " is refused");
    return true;
}

void RigidBody::setMass(float mass) {
    if (!acceptAmount(*this, mass, false, "mass")) return;
    mass_ = mass;
    PhysicsWorld::applySettings(*this);
}

void RigidBody::setKinematic(bool kinematic) {
    if (kinematic_ == kinematic) return;
    kinematic_ = kinematic;
    PhysicsWorld::applySettings(*this);
}

void RigidBody::setUseGravity(bool use) {
    if (useGravity_ == use) return;
    useGravity_ = use;
    PhysicsWorld::applySettings(*this);
}

void RigidBody::setDrag(float drag) {
    if (!acceptAmount(*this, drag, true, "drag")) return;
    drag_ = drag;
    PhysicsWorld::applySettings(*this);
}

void RigidBody::setAngularDrag(float drag) {
    if (!acceptAmount(*this, drag, true, "angular drag")) return;
    angularDrag_ = drag;
    PhysicsWorld::applySettings(*this);
}

void RigidBody::setMaxAngularVelocity(float radiansPerSecond) {
    if (!acceptAmount(*this, radiansPerSecond, true, "maximum angular velocity")) return;
    maxAngularVelocity_ = radiansPerSecond;
    // Sends the current spin through the world again, so that a lowered limit also meets a body
    // already turning faster.
    if (entry_) PhysicsWorld::setAngularVelocity(*this, PhysicsWorld::angularVelocity(*this));
}

Vec3 RigidBody::velocity() const {
    return entry_ ? PhysicsWorld::velocity(*this) : velocity_;
}

void RigidBody::setVelocity(Vec3 velocity) {
    if (refuseNonFinite(velocity, "velocity") || kinematic_) return;
    if (entry_) {
        PhysicsWorld::setVelocity(*this, velocity);
    } else {
        velocity_ = velocity;
    }
}

Vec3 RigidBody::angularVelocity() const {
    return entry_ ? PhysicsWorld::angularVelocity(*this) : angularVelocity_;
}

void RigidBody::setAngularVelocity(Vec3 radiansPerSecond) {
    if (refuseNonFinite(radiansPerSecond, "angular velocity") || kinematic_) return;
    if (entry_) {
        PhysicsWorld::setAngularVelocity(*this, radiansPerSecond);
    } else {
        angularVelocity_ = radiansPerSecond;
    }
}

// Read from the transform, so after movePosition on a body in the world the old position comes
// back until the step has run.
Vec3 RigidBody::position() const {
    return transform().position();
}

Quat RigidBody::rotation() const {
    return transform().rotation();
}

void RigidBody::movePosition(Vec3 position) {
    if (refuseNonFinite(position, "position")) return;
    if (entry_) {
        PhysicsWorld::setTargetPosition(*this, position);
    } else {
        // No step will run for a body outside the world, so the move is made at once.
        transform().setPosition(position);
    }
}

void RigidBody::moveRotation(Quat rotation) {
    if (!std::isfinite(rotation.x) || !std::isfinite(rotation.y) || !std::isfinite(rotation.z) ||
        !std::isfinite(rotation.w)) {
        log::error(owner(*this) + ": a non-finite rotation is refused");
        return;
    }
    if (entry_) {
        // Scaling is removed first, as only a unit quaternion is a pure rotation: (0, 0, 0, 2)
        // becomes (0, 0, 0, 1).
        PhysicsWorld::setTargetRotation(*this, Quat::normalize(rotation));
    } else {
        transform().setRotation(rotation);
    }
}

void RigidBody::addForce(Vec3 force, ForceMode mode) {
    // Without an entry the push is dropped, not held for later as a velocity is.
    if (refuseNonFinite(force, "force") || kinematic_ || !entry_) return;
    PhysicsWorld::addForce(*this, force, mode);
}

void RigidBody::addTorque(Vec3 torque, ForceMode mode) {
    if (refuseNonFinite(torque, "torque") || kinematic_ || !entry_) return;
    PhysicsWorld::addTorque(*this, torque, mode);
}

void RigidBody::addForceAtPosition(Vec3 force, Vec3 worldPoint, ForceMode mode) {
    // Both vectors are checked before either push, so a bad point cannot leave the force applied
    // without its torque.
    if (refuseNonFinite(force, "force") || refuseNonFinite(worldPoint, "force position") || kinematic_ ||
        !entry_) {
        return;
    }
    PhysicsWorld::addForce(*this, force, mode);
    // The lever arm runs from the body's position to the point. A force of (0, 10, 0) applied 2
    // units along x gives a torque of (0, 0, 20); applied at the position itself it gives none.
    PhysicsWorld::addTorque(*this, Vec3::cross(worldPoint - position(), force), mode);
}

void RigidBody::sleep() {
    if (entry_) PhysicsWorld::sleep(*this);
}

void RigidBody::wakeUp() {
    if (entry_) PhysicsWorld::wakeUp(*this);
}

bool RigidBody::isSleeping() const {
    // A body outside the world counts as not sleeping.
    return entry_ && PhysicsWorld::isSleeping(*this);
}

}  // namespace platform
