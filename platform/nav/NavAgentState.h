#pragma once
// Engine-internal: what the crowd keeps per agent between steps.

#include <DetourPathCorridor.h>

#include <cstdint>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/nav/NavRoute.h"
#include "platform/nav/NavTypes.h"

namespace platform::detail {

// A path leg fits the corridor whole.
inline constexpr int kNavMaxPathPolys = 2048;

enum class NavCrossing { None, ToEntry, Across };

struct NavAgentState {
    NavAgentState() { corridor.init(kNavMaxPathPolys); }

    std::uint32_t surfaceId = 0;  // 0: off the mesh
    bool warnedOffMesh = false;
    dtPathCorridor corridor;
    Vec3 position;  // on the mesh
    Vec3 written;   // the transform position the crowd set last; anything else is the game moving it
    Vec3 velocity;
    Vec3 desired;  // the steering's wish this step
    bool overrideVelocity = false;
    Vec3 velocityOverride;

    bool hasDestination = false;
    Vec3 destination;
    bool requestPending = false;
    bool replan = false;
    bool hasPath = false;
    bool stopped = false;
    NavPathStatus status = NavPathStatus::Invalid;
    NavRoute route;  // the links and the legs after them; the first leg's polygons live in the corridor
    NavCrossing crossing = NavCrossing::None;
    float remaining = 0.0f;

    // This step's scratch.
    float radius = 0.0f;  // worldRadius(): neighbours read it many times a step, and scale cannot change
    std::vector<Vec3> corners;
    float legRemaining = 0.0f;
    Vec3 next;
    bool atRest = true;

    void clearPath() {
        hasDestination = requestPending = replan = hasPath = false;
        status = NavPathStatus::Invalid;
        route = {};
        remaining = 0.0f;
        if (const dtPolyRef first = corridor.getFirstPoly()) corridor.reset(first, xyz(position));
    }
};

}  // namespace platform::detail
