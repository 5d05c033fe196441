#pragma once
// An off-mesh link: a jump between two points on the mesh that agents and path queries may take, at any
// distance (a teleport pad to its exit). It lives beside the tiles rather than in them, so tile rebuilds
// never lose it. Agents cross it in a straight line at their own speed.
//
// A route takes as many links as the cheapest way needs (a teleport, then a vent, then a jump pad), each
// at most once. Links count while active and enabled.

#include "platform/math/Vec3.h"
#include "platform/nav/NavTypes.h"
#include "platform/object/Object.h"

namespace platform {

namespace detail {
struct NavFields;
class NavWorld;
}  // namespace detail

class NavLink : public Behaviour {
public:
    // World positions; the game sets them at run time.
    Vec3 startPoint() const { return start_; }
    void setStartPoint(Vec3 p) { start_ = p; }
    Vec3 endPoint() const { return end_; }
    void setEndPoint(Vec3 p) { end_ = p; }
    // A one-way link goes from start to end only.
    bool bidirectional() const { return bidirectional_; }
    void setBidirectional(bool on) { bidirectional_ = on; }
    int area() const { return area_; }
    // Areas outside 0..kNavAreaCount-1 are refused with a warning.
    void setArea(int area);
    int agentTypeId() const { return agentTypeId_; }
    void setAgentTypeId(int id) { agentTypeId_ = id; }

    void onEnable() override;
    void onDisable() override;

private:
    friend struct detail::NavFields;

    detail::NavWorld* world_ = nullptr;  // set while enabled
    Vec3 start_;
    Vec3 end_;
    bool bidirectional_ = true;
    int area_ = kNavAreaWalkable;
    int agentTypeId_ = 0;
};

}  // namespace platform
