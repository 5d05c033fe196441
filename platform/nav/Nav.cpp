/*
 * Answers one-off navigation queries by going through the enabled surfaces of the current
 * NavWorld, and passes the shared settings on to it. Both queries turn the area mask into a Detour
 * filter and skip surfaces that are not built. sampleNearest compares the surfaces and keeps the
 * closest hit, while calculatePath takes the first surface that gives a usable route. Without a
 * current world the queries report no result, areaCost reads 1 and the setters do nothing.
 */
#include "platform/nav/Nav.h"

#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavRoute.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavSurfaceCore.h"
#include "platform/nav/NavWorld.h"

namespace platform {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

NavHit Nav::sampleNearest(Vec3 point, float maxDistance, std::uint32_t areaMask) {
    NavHit best;
    detail::NavWorld* world = detail::NavWorld::current();
    if (!world) return best;
    if (!finite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f) {
        log::warning("Nav::sampleNearest: point " + detail::pointText(point) + " and distance " +
                     std::to_string(maxDistance) + " are not a finite search");
        return best;
    }
    dtQueryFilter filter;
    world->fillFilter(filter, areaMask);
    // Detour searches a box with these half extents, so a hit can lie farther away than
    // maxDistance: with 1, a corner of the box is about 1.73 away. The true distance is therefore
    // checked again below.
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    for (NavSurface* surface : world->enabledSurfaces()) {
        const detail::NavSurfaceCore& core = surface->core();
        if (!core.built()) continue;
        dtPolyRef ref = 0;
        Vec3 found;
        // The query also succeeds when the box holds no polygon, leaving ref at 0, so both are
        // tested.
        if (dtStatusFailed(
                core.query()->findNearestPoly(detail::xyz(point), extents, &filter, &ref, &found.x)) ||
            !ref)
            continue;
        const float distance = Vec3::distance(point, found);
        // On a tie the surface visited first keeps the hit.
        if (distance > maxDistance || distance >= best.distance) continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        core.mesh()->getTileAndPolyByRef(ref, &tile, &poly);
        best = {true, found, distance, poly ? poly->getArea() : kNavAreaWalkable};
    }
    return best;
}

bool Nav::calculatePath(Vec3 from, Vec3 to, std::uint32_t areaMask, NavPath& path, int agentTypeId) {
    path.clear();
    detail::NavWorld* world = detail::NavWorld::current();
    if (!world) return false;
    dtQueryFilter filter;
    world->fillFilter(filter, areaMask);
    // Ends that are not finite skip the search and share the warning below.
    if (finite(from) && finite(to)) {
        for (NavSurface* surface : world->enabledSurfaces()) {
            if (surface->settings().agentType.id != agentTypeId || !surface->core().built()) continue;
            const detail::NavRouter router(*surface->core().query(), filter);
            Vec3 start;
            const dtPolyRef startRef = router.nearest(from, &start);
            if (!startRef) continue;
            const detail::NavRoute route =
                router.plan(startRef, start, to, world->routeLinks(agentTypeId, areaMask));
            // An Invalid route moves the search on to the next surface. Any other status is
            // accepted at once, without asking whether a later surface would do better.
            if (route.status == NavPathStatus::Invalid) continue;
            path.status = route.status;
            router.corners(route, start, path.corners);
            return true;
        }
    }
    log::warning("Nav::calculatePath: no path from " + detail::pointText(from) + " to " +
                 detail::pointText(to) + ": an end is off the navigation mesh");
    return false;
}

float Nav::areaCost(int area) {
    const detail::NavWorld* world = detail::NavWorld::current();
    return world ? world->areaCost(area) : 1.0f;
}

void Nav::setAreaCost(int area, float cost) {
    if (detail::NavWorld* world = detail::NavWorld::current()) world->setAreaCost(area, cost);
}

void Nav::setBuildsLandInNextStep(bool on) {
    if (detail::NavWorld* world = detail::NavWorld::current()) world->setBuildsInStep(on);
}

}  // namespace platform
