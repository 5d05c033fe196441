#pragma once
// A developer's walker: steers a navigation agent by the scene's first joystick, one agent-speed ahead
// along the stick's direction, and can pick a random reachable point around a centre.

#include "level/Joystick.h"
#include "platform/math/Vec3.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace Kivo {

class PlayerMove : public platform::Behaviour {
public:
    // Random points tried before RandomPoint gives up, and how far from each one the mesh may lie.
    static constexpr int RandomPointTries = 30;
    static constexpr float RandomPointReach = 1.0f;

    // Picks up the scene's first joystick.
    void onCreate() override;
    void onFrame() override;

    // A point of the navigation mesh near a random point within `range` of `center`; (0, 0, 0) and false
    // when none of the tries lands near the mesh.
    bool RandomPoint(platform::Vec3 center, float range, platform::Vec3& result) const;

    // Editor-set.
    platform::Ref<platform::NavAgent> agent;
    float range = 10.0f;

    platform::Ref<Joystick> joystick;
};

}  // namespace Kivo
