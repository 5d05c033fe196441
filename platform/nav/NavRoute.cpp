#include "platform/nav/NavRoute.h"

namespace platform::detail {
namespace {

// Enough for a path along a long field of small, jagged polygons.
constexpr int kMaxPathPolys = 2048;
constexpr int kMaxCorners = 256;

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

dtPolyRef NavRouter::nearest(Vec3 point, Vec3* onMesh, float extentScale) const {
    const float ext[3] = {kNavQueryExtents[0] * extentScale, kNavQueryExtents[1] * extentScale,
                          kNavQueryExtents[2] * extentScale};
    dtPolyRef ref = 0;
    Vec3 found = point;
    if (dtStatusFailed(query_.findNearestPoly(xyz(point), ext, &filter_, &ref, &found.x))) return 0;
    if (ref && onMesh) *onMesh = found;
    return ref;
}

NavRouter::Leg NavRouter::leg(dtPolyRef from, Vec3 start, dtPolyRef to, Vec3 end) const {
    Leg result;
    result.polys.resize(kMaxPathPolys);
    int count = 0;
    const dtStatus status =
        query_.findPath(from, to, xyz(start), xyz(end), &filter_, result.polys.data(), &count, kMaxPathPolys);
    result.polys.resize(dtStatusFailed(status) ? 0 : static_cast<std::size_t>(count));
    if (result.polys.empty()) return result;
    result.reached = result.polys.back() == to && !dtStatusDetail(status, DT_PARTIAL_RESULT);
    result.end = end;
    if (!result.reached) query_.closestPointOnPoly(result.polys.back(), xyz(end), &result.end.x, nullptr);
    std::vector<Vec3> points;
    legCorners(start, result.end, result.polys, points);
    result.length = polylineLength(points);
    return result;
}

NavRoute NavRouter::plan(dtPolyRef startRef, Vec3 start, Vec3 target,
                         std::span<const NavRouteLink> links) const {
    NavRoute route;
    Vec3 end;
    const dtPolyRef endRef = nearest(target, &end);
    if (!startRef || !endRef) return route;

    Leg direct = leg(startRef, start, endRef, end);
    if (direct.polys.empty()) return route;
    route.status = direct.reached ? NavPathStatus::Complete : NavPathStatus::Partial;
    route.legEnd = route.end = direct.end;
    float best = direct.length;
    route.polys = std::move(direct.polys);

    for (const NavRouteLink& link : links) {
        const float jump = Vec3::distance(link.entry, link.exit) * link.cost;
        const float lowerBound = Vec3::distance(start, link.entry) + jump + Vec3::distance(link.exit, end);
        if (route.status == NavPathStatus::Complete && lowerBound >= best) continue;
        Vec3 entry, exit;
        const dtPolyRef entryRef = nearest(link.entry, &entry);
        const dtPolyRef exitRef = nearest(link.exit, &exit);
        if (!entryRef || !exitRef) continue;
        Leg in = leg(startRef, start, entryRef, entry);
        if (!in.reached) continue;
        Leg out = leg(exitRef, exit, endRef, end);
        if (!out.reached) continue;
        const float total = in.length + jump + out.length;
        if (route.status == NavPathStatus::Complete && total >= best) continue;
        best = total;
        route.status = NavPathStatus::Complete;
        route.polys = std::move(in.polys);
        route.legEnd = entry;
        route.viaLink = true;
        route.link = {entry, exit, link.cost};
        route.exitPolys = std::move(out.polys);
        route.exitLength = out.length;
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

void NavRouter::corners(const NavRoute& route, Vec3 start, std::vector<Vec3>& out) const {
    legCorners(start, route.legEnd, route.polys, out);
    if (!route.viaLink || out.empty()) return;
    std::vector<Vec3> after;
    legCorners(route.link.exit, route.end, route.exitPolys, after);
    out.insert(out.end(), after.begin(), after.end());
}

}  // namespace platform::detail
