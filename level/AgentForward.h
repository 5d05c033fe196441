#pragma once
// Turns its object to face along its navigation agent's motion.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class NavAgent;
class Transform;
}  // namespace platform

namespace Kivo {

class AgentForward : public platform::Behaviour {
public:
    // Finds the agent and the transform.
    void onCreate() override;
    // Faces along the agent's current velocity.
    void UpdateRotate();
    // Nothing for a missing or stopped agent, or a disabled one that barely moves; else the object looks
    // along the velocity on the ground plane.
    void IncreatmentRotateSpeed(platform::Vec3 velocity);

    platform::Ref<platform::NavAgent> Agent;
    platform::Ref<platform::Transform> cachedTransform;
};

}  // namespace Kivo
