#pragma once
// Navigation queries shared by the actors.

#include "platform/math/Vec3.h"

namespace platform {
class NavAgent;
}

namespace Kivo {

class NavmeshUtil {
public:
    // The guards' line of sight over the mesh: the agent has a complete path to the position that is
    // shorter than 1.1 times the flat distance. Uncut grass is not walkable, so it hides what lies behind it.
    static bool CanView(const platform::NavAgent& agent, platform::Vec3 position);
};

}  // namespace Kivo
