/*
 * Plans routes by pitting the direct Detour path against ways over off-mesh links. planTo first
 * measures the direct leg, then runs a Dijkstra search whose nodes are link exits, with leg
 * supplying each walk between them, and followCrossings turns the winning chain into a route.
 * Walked legs compete by their plain corner-path length, while jumps are weighted by the link's
 * cost. corners later expands the finished route into one polyline.
 */
#include "platform/nav/NavRoute.h"

#include <algorithm>
#include <limits>

namespace platform::detail {
namespace {

// Enough for a path along a long field of small, jagged polygons.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;

// findStraightPath fills a whole array of Vec3 through one float pointer, so padding would shift
// every corner after the first.
static_assert(sizeof(Vec3) == 3 * sizeof(float), "Detour reads engine vectors as float triples");

}  // namespace

float polylineLength(std::span<const Vec3> points) {
    float length = 0.0f;
    for (std::size_t i = 1; i < points.size(); ++i) length += Vec3::distance(points[i - 1], points[i]);
    return length;
}

std::string pointText(Vec3 p) {
    std::string text = "(";
    text += std::to_string(p.x);
    text += ", ";
    text += std::to_string(p.y);
    text += ", ";
    text += std::to_string(p.z);
    text += ")";
    return text;
}

// Returns 0 and leaves `onMesh` untouched when the search box holds no polygon the filter accepts.
// A scale of 2 doubles the half extents to 1, 2 and 1.
dtPolyRef NavRouter::nearest(Vec3 point, Vec3* onMesh, float extentScale) const {
    const float ext[3] = {kNavQueryExtents[0] * extentScale, kNavQueryExtents[1] * extentScale,
                          kNavQueryExtents[2] * extentScale};
    dtPolyRef ref = 0;
    Vec3 found = point;
    if (dtStatusFailed(query_.findNearestPoly(xyz(point), ext, &filter_, &ref, &found.x))) return 0;
    if (ref && onMesh) *onMesh = found;
    return ref;
}

NavRouter::Leg NavRouter::leg(dtPolyRef from, Vec3 start, dtPolyRef to, Vec3 end, std::vector<dtPolyRef> room,
                              bool measured) const {
    // Detour writes into a full-sized buffer; one per thread, so the leg copies only what was found instead
    // of clearing room for the longest path at every plan.
    thread_local std::vector<dtPolyRef> found(kMaxPathPolys);
    Leg result;
    result.polys = std::move(room);
    int count = 0;
    const dtStatus status =
        query_.findPath(from, to, xyz(start), xyz(end), &filter_, found.data(), &count, kMaxPathPolys);
    // Assigning reuses the storage handed in as `room`. A failed search leaves the list empty,
    // which callers read as no leg at all.
    result.polys.assign(found.begin(), found.begin() + (dtStatusFailed(status) ? 0 : count));
    if (result.polys.empty()) return result;
    // When the goal is out of reach, Detour still succeeds with a path to the polygon nearest to
    // it, so success alone does not mean arrival.
    result.reached = result.polys.back() == to && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    result.end = end;
    // A partial leg ends on its last polygon, at the point closest to the goal; otherwise the
    // corner path would aim outside its corridor.
    if (!result.reached) query_.closestPointOnPoly(result.polys.back(), xyz(end), &result.end.x, nullptr);
    if (!measured) return result;
    // Only measured, never kept: one buffer per thread serves every leg.
    thread_local std::vector<Vec3> points;
    legCorners(start, result.end, result.polys, points);
    result.length = polylineLength(points);
    return result;
}

std::vector<NavRouter::Crossing> NavRouter::crossingsOf(std::span<const NavRouteLink> links) const {
    std::vector<Crossing> crossings;
    crossings.reserve(links.size());
    for (const NavRouteLink& link : links) {
        Crossing c;
        c.link.cost = link.cost;
        c.entryRef = nearest(link.entry, &c.link.entry);
        c.exitRef = nearest(link.exit, &c.link.exit);
        // A link with either end off the mesh is left out of this plan.
        if (!c.entryRef || !c.exitRef) continue;
        // The jump is measured between the link's own points, not the ones found on the mesh: 10
        // units at cost 2 count as 20.
        c.jump = Vec3::distance(link.entry, link.exit) * link.cost;
        c.cost = std::numeric_limits<float>::infinity();
        crossings.push_back(std::move(c));
    }
    return crossings;
}

// Relaxation step of the search: `base` is the cost of standing at `at`, and `best` is the
// cheapest complete route so far. A crossing changes only when the new way is strictly cheaper, so
// ties keep the earlier one.
void NavRouter::reachCrossings(std::vector<Crossing>& crossings, int from, dtPolyRef ref, Vec3 at, float base,
                               Vec3 end, float best) const {
    for (Crossing& c : crossings) {
        if (c.settled) continue;
        // Straight lines are the shortest any leg can be: skip what cannot beat what is known.
        const float lowerBound = base + Vec3::distance(at, c.link.entry) + c.jump;
        // With base 5, an entry 3 away and a jump of 4, the bound is 12; a crossing already
        // reached for 11 is skipped without a Detour search.
        if (lowerBound >= c.cost || lowerBound + Vec3::distance(c.link.exit, end) >= best) continue;
        Leg in = leg(ref, at, c.entryRef, c.link.entry);
        if (!in.reached) continue;
        const float cost = base + in.length + c.jump;
        if (cost >= c.cost) continue;
        c.cost = cost;
        c.from = from;
        c.in = std::move(in);
    }
}

// Moves the polygon lists out of the crossings, so they are spent afterwards. `last` must be a
// valid index.
void NavRouter::followCrossings(NavRoute& route, std::vector<Crossing>& crossings, int last, Leg out) {
    std::vector<int> order;
    // Walks the `from` chain backwards and inserts at the front: if 2 came from 0 and 0 from the
    // start, the order is 0, 2.
    for (int i = last; i >= 0; i = crossings[static_cast<std::size_t>(i)].from)
        order.insert(order.begin(), i);
    Crossing& first = crossings[static_cast<std::size_t>(order.front())];
    route.status = NavPathStatus::Complete;
    route.polys = std::move(first.in.polys);
    route.legEnd = first.link.entry;
    route.viaLink = true;
    route.hops.clear();
    route.exitLength = 0.0f;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const Crossing& c = crossings[static_cast<std::size_t>(order[i])];
        // The walk after a link is the next crossing's incoming leg, or `out` after the final
        // link.
        Leg& after = i + 1 < order.size() ? crossings[static_cast<std::size_t>(order[i + 1])].in : out;
        NavRouteHop hop{c.link, std::move(after.polys), after.end};
        // The first jump lies before the first exit, so it is not counted. Legs of 4 and 6 with a
        // second jump of 3 between them give 13.
        if (i > 0) route.exitLength += Vec3::distance(c.link.entry, c.link.exit);
        route.exitLength += after.length;
        route.hops.push_back(std::move(hop));
    }
    route.link = route.hops.front().link;
}

NavRoute NavRouter::plan(dtPolyRef startRef, Vec3 start, Vec3 target, std::span<const NavRouteLink> links,
                         std::vector<dtPolyRef> room) const {
    Vec3 end;
    const dtPolyRef endRef = nearest(target, &end);
    return planTo(startRef, start, endRef, end, links, std::move(room));
}

NavRoute NavRouter::planTo(dtPolyRef startRef, Vec3 start, dtPolyRef endRef, Vec3 end,
                           std::span<const NavRouteLink> links, std::vector<dtPolyRef> room) const {
    NavRoute route;
    // Either end off the mesh yields the default route, whose status is Invalid.
    if (!startRef || !endRef) return route;

    // Without links the direct leg has nothing to compete with, so its length is never read.
    Leg direct = leg(startRef, start, endRef, end, std::move(room), !links.empty());
    if (direct.polys.empty()) return route;
    route.status = direct.reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    route.legEnd = route.end = direct.end;
    // A partial direct path counts as infinitely long, so a complete way over links replaces it
    // whatever its length.
    float best = direct.reached ? direct.length : std::numeric_limits<float>::infinity();
    route.polys = std::move(direct.polys);

    // Cheapest first over the links' exits (Dijkstra), each leg a Detour path; a link crossed once at most.
    std::vector<Crossing> crossings = crossingsOf(links);
    int last = -1;
    Leg lastOut;
    reachCrossings(crossings, -1, startRef, start, 0.0f, end, best);
    for (;;) {
        auto next = std::ranges::min_element(crossings, {}, [](const Crossing& c) {
            return c.settled ? std::numeric_limits<float>::infinity() : c.cost;
        });
        // Stops when there are no crossings, when the rest are settled or unreachable, or when the
        // cheapest already costs as much as the best route. An infinite cost also ends the loop
        // while `best` is still infinite.
        if (next == crossings.end() || next->settled || next->cost >= best) break;
        next->settled = true;
        const int index = static_cast<int>(next - crossings.begin());
        if (next->cost + Vec3::distance(next->link.exit, end) < best) {
            Leg out = leg(next->exitRef, next->link.exit, endRef, end);
            if (out.reached && next->cost + out.length < best) {
                // With a direct path of 40, an exit reached for 12 and a final leg of 9 lower
                // `best` to 21; a next crossing at 25 then ends the search.
                best = next->cost + out.length;
                last = index;
                lastOut = std::move(out);
            }
        }
        // Runs even when this exit gave no better finish, since it may lead on to another link.
        reachCrossings(crossings, index, next->exitRef, next->link.exit, next->cost, end, best);
    }
    // If no link won, the direct route stands, partial or complete.
    if (last >= 0) {
        followCrossings(route, crossings, last, std::move(lastOut));
        route.end = end;
    }
    return route;
}

void NavRouter::legCorners(Vec3 start, Vec3 end, std::span<const dtPolyRef> polys,
                           std::vector<Vec3>& out) const {
    out.clear();
    if (polys.empty()) return;
    // Written in place: agents ask every step, and their corner lists keep their room.
    out.resize(kMaxCorners);
    int count = 0;
    if (dtStatusFailed(query_.findStraightPath(xyz(start), xyz(end), polys.data(),
                                               static_cast<int>(polys.size()), &out.front().x, nullptr,
                                               nullptr, &count, kMaxCorners, 0)))
        count = 0;
    out.resize(static_cast<std::size_t>(count));
}

// Each hop's corners begin at its link's exit, so the jump appears as the straight segment from
// the corner before it. An empty first leg yields no corners, whatever the hops hold.
void NavRouter::corners(const NavRoute& route, Vec3 start, std::vector<Vec3>& out) const {
    legCorners(start, route.legEnd, route.polys, out);
    if (out.empty()) return;
    std::vector<Vec3> after;
    for (const NavRouteHop& hop : route.hops) {
        legCorners(hop.link.exit, hop.legEnd, hop.polys, after);
        out.insert(out.end(), after.begin(), after.end());
    }
}

}  // namespace platform::detail
