#pragma once
// Engine-internal: routes over one surface's mesh, with the off-mesh links. A route is the Detour path
// from the start polygon to the target, or — when that is shorter or the only complete way — a path to a
// link's entry, the jump across, and a path on from its exit. Both agents and path queries use it.

#include <DetourNavMeshQuery.h>

#include <span>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/nav/NavTypes.h"

namespace platform::detail {

// How far from a point queries look for the mesh (half the box), and agents when they attach.
inline constexpr float kNavQueryExtents[3] = {0.5f, 1.0f, 0.5f};

// One direction of a link, as a route may take it.
struct NavRouteLink {
    Vec3 entry;
    Vec3 exit;
    float cost = 1.0f;  // the link's area cost
};

struct NavRoute {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<dtPolyRef> polys;  // the leg walked first
    Vec3 legEnd;                   // where it ends: the end of the route, or a link's entry
    bool viaLink = false;
    NavRouteLink link;
    std::vector<dtPolyRef> exitPolys;  // from the link's exit to the end
    float exitLength = 0.0f;           // of the corner path after the link
    Vec3 end;                          // the route's end on the mesh
};

class NavRouter {
public:
    NavRouter(const dtNavMeshQuery& query, const dtQueryFilter& filter) : query_(query), filter_(filter) {}

    // The nearest polygon within kNavQueryExtents (scaled), or 0.
    dtPolyRef nearest(Vec3 point, Vec3* onMesh, float extentScale = 1.0f) const;
    NavRoute plan(dtPolyRef startRef, Vec3 start, Vec3 target, std::span<const NavRouteLink> links) const;
    // The corners of the route from `start`, the start itself first.
    void corners(const NavRoute& route, Vec3 start, std::vector<Vec3>& out) const;
    // The corner path of one leg, the start itself first.
    void legCorners(Vec3 start, Vec3 end, std::span<const dtPolyRef> polys, std::vector<Vec3>& out) const;

private:
    struct Leg {
        std::vector<dtPolyRef> polys;
        Vec3 end;
        bool reached = false;
        float length = 0.0f;
    };
    Leg leg(dtPolyRef from, Vec3 start, dtPolyRef to, Vec3 end) const;

    const dtNavMeshQuery& query_;
    const dtQueryFilter& filter_;
};

float polylineLength(std::span<const Vec3> points);

// "(x, y, z)" for log lines.
std::string pointText(Vec3 p);

// Detour's float triples from and to engine vectors.
inline const float* xyz(const Vec3& v) {
    return &v.x;
}

}  // namespace platform::detail
