#pragma once
// Engine-internal: the agent layer over Detour. Each step answers path requests, steers every agent along
// its corridor toward the next corner, avoids neighbours with DetourCrowd's velocity sampling, integrates
// under the agent's acceleration, pushes overlapping agents apart, and moves them along the mesh surface.
//
// Beyond what DetourCrowd's own crowd does, it honours avoidance priorities, stopping distance with
// braking and exact arrival, a per-step velocity override that keeps the corridor, warps, stops, and the
// off-mesh links at any distance.

#include <DetourNavMeshQuery.h>
#include <DetourObstacleAvoidance.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/nav/NavRoute.h"
#include "platform/nav/NavTypes.h"

namespace platform {
class NavAgent;
class NavSurface;
}  // namespace platform

namespace platform::detail {

class NavWorld;
struct NavAgentState;

class NavCrowd {
public:
    explicit NavCrowd(NavWorld& world);
    ~NavCrowd();
    NavCrowd(const NavCrowd&) = delete;
    NavCrowd& operator=(const NavCrowd&) = delete;

    // Onto the nearest polygon of `at` among the enabled surfaces of the agent's type.
    bool attach(NavAgent& agent, Vec3 at, bool warn);
    void detach(NavAgent& agent);
    bool warp(NavAgent& agent, Vec3 position);
    bool calculatePath(const NavAgent& agent, Vec3 target, NavPath& path) const;
    // After tiles of this surface were swapped: agents re-attach and plan again, and agents off the mesh
    // try to attach.
    void afterSwap(std::uint32_t surfaceId);
    // Agents on a surface that goes away leave the mesh.
    void surfaceGone(std::uint32_t surfaceId);

    void step(float dt);

private:
    struct AvoidanceDeleter {
        void operator()(dtObstacleAvoidanceQuery* q) const { dtFreeObstacleAvoidanceQuery(q); }
    };

    // The nearest point of the mesh for an agent: which surface, which polygon, where.
    struct Spot {
        NavSurface* surface = nullptr;
        dtPolyRef ref = 0;
        Vec3 point;
    };

    dtQueryFilter filterFor(const NavAgent& agent) const;
    NavSurface* surfaceOf(const NavAgentState& s) const;
    Spot locate(const NavAgent& agent, Vec3 at) const;
    void settle(NavAgent& agent, const Spot& spot);
    void followExternalMove(NavAgent& agent);
    void plan(NavAgent& agent);
    void steer(NavAgent& agent, float dt);
    void avoid(NavAgent& agent, const std::vector<NavAgent*>& agents);
    void integrate(NavAgent& agent, float dt);
    void cross(NavAgent& agent, float dt);
    void separate(const std::vector<NavAgent*>& agents);
    void commit(NavAgent& agent, float dt);
    void measureRemaining(NavAgent& agent);
    void place(NavAgent& agent, dtPolyRef ref, Vec3 at);
    void leaveMesh(NavAgent& agent, const char* why);

    // Where a destination lies on the mesh, as found last this step: followers heading for their leader
    // share it.
    struct End {
        const dtNavMeshQuery* query = nullptr;
        std::uint32_t areaMask = 0;
        Vec3 target;
        dtPolyRef ref = 0;
        Vec3 point;
    };
    const End& endOf(const dtNavMeshQuery& query, const NavAgent& agent, const dtQueryFilter& filter,
                     Vec3 target);

    // A neighbour an agent's avoidance weighs.
    struct Near {
        float distance;
        const NavAgent* agent;
    };

    NavWorld& world_;
    std::unique_ptr<dtObstacleAvoidanceQuery, AvoidanceDeleter> avoidance_;
    // Scratch lists of step, kept between frames so a steady crowd allocates nothing.
    std::vector<NavAgent*> stepAgents_;
    std::vector<NavAgent*> onMesh_;
    std::vector<Near> near_;
    End lastEnd_;
};

}  // namespace platform::detail
