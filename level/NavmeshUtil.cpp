/*
 * Judges visibility by walking distance: it sums the path's corner-to-corner lengths and compares
 * the total with the direct distance.
 */
#include "level/NavmeshUtil.h"

#include "core/Utils.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"

namespace Kivo {

namespace {

constexpr float kDetourAllowance = 1.1f;

}  // namespace

bool NavmeshUtil::CanView(const platform::NavAgent& agent, platform::Vec3 position) {
    // One path object for every query: guards ask several times a frame.
    static platform::NavPath path;
    if (!agent.calculatePath(position, path) || path.status != platform::NavPathStatus::Complete)
        return false;
    const float d = Utils::LandDistance(agent.transform().position(), position);
    float s = 0;
    for (std::size_t i = 1; i < path.corners.size(); ++i) {
        s += platform::Vec3::distance(path.corners[i - 1], path.corners[i]);
    }
    // At 10 units apart, a path of 10.9 passes and one of 11.5 fails; at distance 0 the strict
    // comparison gives false.
    return s < kDetourAllowance * d;
}

}  // namespace Kivo
