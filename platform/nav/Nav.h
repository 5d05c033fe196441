#pragma once
// Queries on the navigation meshes of the enabled surfaces, and the settings they share.

#include <cstdint>

#include "platform/math/Vec3.h"
#include "platform/nav/NavTypes.h"

namespace platform {

class Nav {
public:
    // The nearest point of any enabled surface's mesh within maxDistance (a true 3D distance) whose area the
    // mask admits. No hit for a point or distance that is not finite (with a warning).
    static NavHit sampleNearest(Vec3 point, float maxDistance, std::uint32_t areaMask = kNavAllAreas);
    // A path between two points on the meshes of an agent type, computed now. False, with an invalid path
    // and a warning, when either end is off the mesh.
    static bool calculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask, NavPath& path, int agentTypeId = 0);
    // The cost per unit of walking an area (at least 1; 1 for every area at start-up).
    static float areaCost(int area);
    static void setAreaCost(int area, float cost);
    // On: every navigation update asked for lands in the next navigation step, however long the workers
    // take, so the same input plays the same way on any machine (off: each lands once it is built).
    static void setBuildsLandInNextStep(bool on);
};

}  // namespace platform
