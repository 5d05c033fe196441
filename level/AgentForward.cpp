/*
 * Turns a velocity into a facing, at once and only when called. UpdateRotate passes in the agent's
 * own velocity; other callers can hand IncreatmentRotateSpeed a velocity of their own.
 */
#include "level/AgentForward.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"

namespace Kivo {

namespace {

constexpr float kStillSpeed = 0.1f;  // a disabled agent slower than this keeps its facing

}  // namespace

void AgentForward::onCreate() {
    Agent = platform::Ref<platform::NavAgent>(getComponent<platform::NavAgent>());
    cachedTransform = platform::Ref<platform::Transform>(&transform());
}

void AgentForward::UpdateRotate() {
    if (Agent) IncreatmentRotateSpeed(Agent->velocity());
}

void AgentForward::IncreatmentRotateSpeed(platform::Vec3 velocity) {
    if (!Agent || Agent->isStopped() || !cachedTransform) return;
    // Only a disabled agent is held to the threshold, measured on the full velocity, height
    // included: 0.05 keeps the facing, 0.2 goes on to turn.
    if (!Agent->enabled() && velocity.magnitude() < kStillSpeed) return;
    // Dropping the vertical part keeps the object upright on slopes.
    const platform::Vec3 flat{velocity.x, 0, velocity.z};
    cachedTransform->setRotation(platform::Quat::lookRotation(flat, platform::Vec3::up()));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::AgentForward, "AgentForward") {}
