#pragma once
// A box in its object's frame (it turns and scales with the object) that gives the walkable ground inside
// it an area. Surfaces pick up the active, enabled volumes in their collection at every build.

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"

namespace platform {

namespace detail {
struct NavFields;
class NavWorld;
}  // namespace detail

class NavModifierVolume : public Behaviour {
public:
    Vec3 center() const { return center_; }
    void setCenter(Vec3 center) { center_ = center; }
    Vec3 size() const { return size_; }
    void setSize(Vec3 size) { size_ = size; }
    int area() const { return area_; }
    // Areas outside 0..kNavAreaCount-1 are refused with a warning.
    void setArea(int area);

    const std::vector<int>& affectedAgentTypes() const { return affectedAgentTypes_; }
    void setAffectedAgentTypes(std::vector<int> types) { affectedAgentTypes_ = std::move(types); }
    bool affects(int agentTypeId) const;

    void onEnable() override;
    void onDisable() override;

    // The eight corners in world space.
    std::vector<Vec3> worldCorners() const;

private:
    friend struct detail::NavFields;

    detail::NavWorld* world_ = nullptr;  // set while enabled
    Vec3 center_;
    Vec3 size_ = Vec3::one();
    int area_ = kNavAreaNotWalkable;
    std::vector<int> affectedAgentTypes_{kNavAllAgentTypes};
};

}  // namespace platform
