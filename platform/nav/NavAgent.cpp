/*
 * Keeps an agent's settings and turns orders into state for the crowd to act on. setDestination,
 * setStopped and setVelocity only write to NavAgentState, while warp and calculatePath call the
 * crowd at once. Creation looks up the world, enabling attaches the agent to the crowd, and
 * disabling detaches it. inCrowd_ turns true only when a world was found, so code that has tested
 * it uses world_ without a null check.
 */
#include "platform/nav/NavAgent.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavAgentState.h"
#include "platform/nav/NavWorld.h"
#include "platform/object/Transform.h"

namespace platform {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Stores a non-negative finite value, or refuses it with a warning naming the setting.
void setNonNegative(float& field, float value, const NavAgent& agent, const char* name) {
    // The comparison alone would let positive infinity through.
    if (std::isfinite(value) && value >= 0.0f) {
        field = value;
        return;
    }
    log::warning("NavAgent on '" + agent.object().name() + "': " + name + " " + std::to_string(value) +
                 " refused; it stays " + std::to_string(field));
}

}  // namespace

NavAgent::NavAgent() : state_(std::make_unique<detail::NavAgentState>()) {}

// Defined here because the unique_ptr needs the complete NavAgentState to delete it, and the
// header only declares that type.
NavAgent::~NavAgent() = default;

void NavAgent::setSpeed(float speed) {
    setNonNegative(speed_, speed, *this, "speed");
}
void NavAgent::setAcceleration(float acceleration) {
    setNonNegative(acceleration_, acceleration, *this, "acceleration");
}
void NavAgent::setAngularSpeed(float degreesPerSecond) {
    setNonNegative(angularSpeed_, degreesPerSecond, *this, "angular speed");
}
void NavAgent::setRadius(float radius) {
    setNonNegative(radius_, radius, *this, "radius");
}
void NavAgent::setHeight(float height) {
    setNonNegative(height_, height, *this, "height");
}
void NavAgent::setStoppingDistance(float distance) {
    setNonNegative(stoppingDistance_, distance, *this, "stopping distance");
}

void NavAgent::setAvoidancePriority(int priority) {
    const int clamped = std::clamp(priority, 0, 99);
    if (clamped != priority) {
        log::warning("NavAgent on '" + object().name() + "': avoidance priority " + std::to_string(priority) +
                     " clamped to " + std::to_string(clamped));
    }
    avoidancePriority_ = clamped;
}

float NavAgent::worldRadius() const {
    const Vec3 s = transform().lossyScale();
    // A radius of 0.5 under a scale of (2, 1, -3) gives 1.5. The absolute values keep a mirrored
    // object from yielding a negative radius.
    return radius_ * std::max(std::abs(s.x), std::abs(s.z));
}

float NavAgent::worldHeight() const {
    return height_ * std::abs(transform().lossyScale().y);
}

bool NavAgent::isOnNavMesh() const {
    return inCrowd_ && state_->surfaceId != 0;
}

bool NavAgent::isOnOffMeshLink() const {
    return isOnNavMesh() && state_->crossing != detail::NavCrossing::None;
}

bool NavAgent::usable(const char* order) const {
    if (isOnNavMesh()) return true;
    log::error("NavAgent on '" + object().name() + "': " + order +
               " needs an enabled agent that is on the navigation mesh");
    return false;
}

bool NavAgent::setDestination(Vec3 target) {
    if (!usable("setDestination")) return false;
    if (!finite(target)) {
        log::error("NavAgent on '" + object().name() + "': setDestination to a point that is not finite");
        return false;
    }
    // Only records the request. While it is pending, hasPath() is false even if an earlier path
    // exists, and another call simply replaces the target.
    state_->hasDestination = true;
    state_->destination = target;
    state_->requestPending = true;
    return true;
}

Vec3 NavAgent::destination() const {
    return state_->hasDestination ? state_->destination : transform().position();
}

bool NavAgent::isStopped() const {
    return state_->stopped;
}

void NavAgent::setStopped(bool stopped) {
    if (usable("setStopped")) state_->stopped = stopped;
}

void NavAgent::resetPath() {
    // clearPath leaves velocity and the stopped flag alone, so the agent still has a speed to
    // brake from and a stopped agent stays stopped.
    if (usable("resetPath")) state_->clearPath();
}

Vec3 NavAgent::velocity() const {
    return state_->velocity;
}

void NavAgent::setVelocity(Vec3 velocity) {
    if (!usable("setVelocity")) return;
    if (!finite(velocity)) {
        log::error("NavAgent on '" + object().name() + "': setVelocity with a velocity that is not finite");
        return;
    }
    // Written as well as the override, so velocity() returns the new value before the next step
    // runs.
    state_->velocity = velocity;
    state_->velocityOverride = velocity;
    state_->overrideVelocity = true;
}

float NavAgent::remainingDistance() const {
    return state_->remaining;
}

bool NavAgent::pathPending() const {
    return state_->requestPending;
}

bool NavAgent::hasPath() const {
    return state_->hasPath && !state_->requestPending;
}

NavPathStatus NavAgent::pathStatus() const {
    return state_->status;
}

bool NavAgent::warp(Vec3 position) {
    // Tests inCrowd_ instead of calling usable(), because an enabled agent that is off the mesh
    // must be able to warp back onto it.
    if (!inCrowd_) return false;
    return world_->crowd().warp(*this, position);
}

bool NavAgent::calculatePath(Vec3 target, NavPath& path) const {
    // Cleared before the check, so a refused call cannot leave the caller with an older path.
    path.clear();
    if (!usable("calculatePath")) return false;
    if (world_->crowd().calculatePath(*this, target, path)) return true;
    log::warning("NavAgent on '" + object().name() + "': no path to a point off the navigation mesh");
    return false;
}

void NavAgent::onCreate() {
    // Content writes the fields directly; what a setter would refuse falls back to the default.
    const auto repair = [&](float& field, float fallback, const char* name) {
        if (std::isfinite(field) && field >= 0.0f) return;
        log::warning("NavAgent on '" + object().name() + "': " + name + " " + std::to_string(field) +
                     " refused; using " + std::to_string(fallback));
        field = fallback;
    };
    repair(speed_, kDefaultSpeed, "speed");
    repair(acceleration_, kDefaultAcceleration, "acceleration");
    repair(angularSpeed_, kDefaultAngularSpeed, "angular speed");
    repair(radius_, kDefaultRadius, "radius");
    repair(height_, kDefaultHeight, "height");
    repair(stoppingDistance_, 0.0f, "stopping distance");
    // Sends the stored value through its own setter, so a priority of 120 written by content
    // becomes 99 with the usual warning.
    setAvoidancePriority(avoidancePriority_);
    // Registers the object for as long as the component exists, enabled or not; onDestroy takes it
    // back. The world may be null, and then onEnable leaves the agent out of the crowd.
    if ((world_ = detail::NavWorld::current())) world_->setCarrier(object(), true, true);
}

void NavAgent::onEnable() {
    if (!world_) return;
    inCrowd_ = true;
    world_->setAgentEnabled(*this, true);
    world_->crowd().attach(*this, transform().position(), true);
}

void NavAgent::onDisable() {
    // Stays false when onEnable found no world, so nothing has to be undone and world_ is not
    // touched.
    if (!inCrowd_) return;
    inCrowd_ = false;
    world_->crowd().detach(*this);
    world_->setAgentEnabled(*this, false);
}

void NavAgent::onDestroy() {
    if (world_) world_->setCarrier(object(), true, false);
    world_ = nullptr;
}

}  // namespace platform
