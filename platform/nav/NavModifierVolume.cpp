/*
 * Keeps a volume's area valid, registers it with the current world while enabled, and turns its
 * local box into world-space corners. Center and size are read at each worldCorners call, so later
 * moves or resizes show up in the next one.
 */
#include "platform/nav/NavModifierVolume.h"

#include <algorithm>

#include "platform/nav/NavModifier.h"
#include "platform/nav/NavWorld.h"

namespace platform {

void NavModifierVolume::setArea(int area) {
    if (validNavArea(area, "NavModifierVolume")) area_ = area;
}

bool NavModifierVolume::affects(int agentTypeId) const {
    return std::ranges::any_of(affectedAgentTypes_,
                               [&](int t) { return t == kNavAllAgentTypes || t == agentTypeId; });
}

std::vector<Vec3> NavModifierVolume::worldCorners() const {
    std::vector<Vec3> corners;
    corners.reserve(8);
    const Vec3 half = size_ * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // Each bit of i picks a side of one axis: i = 5 (binary 101) gives +x, -y, +z.
        const Vec3 local{center_.x + ((i & 1) ? half.x : -half.x), center_.y + ((i & 2) ? half.y : -half.y),
                         center_.z + ((i & 4) ? half.z : -half.z)};
        corners.push_back(transform().transformPoint(local));
    }
    return corners;
}

void NavModifierVolume::onEnable() {
    // Content writes the area past the setter.
    if (!validNavArea(area_, "NavModifierVolume")) area_ = kNavAreaNotWalkable;
    if ((world_ = detail::NavWorld::current())) world_->setVolumeEnabled(*this, true);
}

void NavModifierVolume::onDisable() {
    if (world_) world_->setVolumeEnabled(*this, false);
    world_ = nullptr;
}

}  // namespace platform
