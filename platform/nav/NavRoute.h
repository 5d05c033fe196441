#pragma once
// Engine-internal: routes over one surface's mesh, with the off-mesh links. A route is the Detour path
// from the start polygon to the target, or, when that is shorter or the only complete way, a path to a
// link's entry, the jump across, and on from its exit, across as many links as the way needs (a teleport
// into a vent onto a jump pad). Both agents and path queries use it.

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

// A link taken, then the leg walked from its exit: to the next link's entry, or to the end.
struct NavRouteHop {
    NavRouteLink link;
    std::vector<dtPolyRef> polys;
    Vec3 legEnd;
};

struct NavRoute {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<dtPolyRef> polys;  // the leg walked first
    Vec3 legEnd;                   // where it ends: the end of the route, or a link's entry
    bool viaLink = false;
    NavRouteLink link;              // the first link, when viaLink
    std::vector<NavRouteHop> hops;  // every link in order, each with the leg after it
    float exitLength = 0.0f;        // from the first link's exit to the end, later jumps included
    Vec3 end;                       // the route's end on the mesh
};

class NavRouter {
public:
    NavRouter(const dtNavMeshQuery& query, const dtQueryFilter& filter) : query_(query), filter_(filter) {}

    // The nearest polygon within kNavQueryExtents (scaled), or 0.
    dtPolyRef nearest(Vec3 point, Vec3* onMesh, float extentScale = 1.0f) const;
    // `room` is a list whose storage the route's first leg may take over (an agent's last route), so an
    // agent that plans every frame does not allocate for it.
    NavRoute plan(dtPolyRef startRef, Vec3 start, Vec3 target, std::span<const NavRouteLink> links,
                  std::vector<dtPolyRef> room = {}) const;
    // The same to an end already found on the mesh (`endRef` at `end`, as nearest() gives them): a squad
    // heading for one point finds it once.
    NavRoute planTo(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3 end,
                    std::span<const NavRouteLink> links, std::vector<dtPolyRef> room = {}) const;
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
    // One direction of a link on the mesh, and the cheapest way found so far to stand at its exit.
    struct Crossing {
        NavRouteLink link;  // its ends as found on the mesh
        dtPolyRef entryRef = 0, exitRef = 0;
        float jump = 0.0f;  // the jump's cost
        float cost = 0.0f;  // of the way from the start to the exit; infinite while none is known
        int from = -1;      // the crossing taken before it, or -1 from the start
        Leg in;             // the leg walked to its entry
        bool settled = false;
    };
    // `measured`: its length is wanted (it competes with links).
    Leg leg(dtPolyRef from, Vec3 start, dtPolyRef to, Vec3 end, std::vector<dtPolyRef> room = {},
            bool measured = true) const;
    std::vector<Crossing> crossingsOf(std::span<const NavRouteLink> links) const;
    // Offers every unsettled crossing a way from `at` (the start or a settled crossing's exit).
    void reachCrossings(std::vector<Crossing>& crossings, int from, dtPolyRef ref, Vec3 at, float base,
                        Vec3 end, float best) const;
    // The route along the crossings that end in `last`, then `out` to the end.
    static void followCrossings(NavRoute& route, std::vector<Crossing>& crossings, int last, Leg out);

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
