#include "platform/nav/NavCollect.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavModifierVolume.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSourceMesh.h"
#include "platform/nav/NavSurface.h"

namespace platform::detail {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Below this a triangle has no area to walk on (and no normal to judge its slope by).
constexpr float kMinTwiceAreaSq = 1e-12f;

const NavMarkup* markupOf(const Transform& t, const NavMarkups& markups) {
    if (markups.empty()) return nullptr;
    for (const Transform* at = &t; at; at = at->parent()) {
        if (auto it = markups.find(at); it != markups.end()) return &it->second;
    }
    return nullptr;
}

bool wanted(const NavSourceMesh& source, const NavSurfaceSettings& settings) {
    const Object& object = source.object();
    if (!object.activeInHierarchy() || !settings.layerMask.contains(object.layer())) return false;
    if (settings.ignoreAgents && object.getComponent<NavAgent>()) return false;
    if (settings.ignoreObstacles && object.getComponent<NavObstacle>()) return false;
    return source.triangleCount() > 0;
}

Bounds worldBox(const Bounds& local, const Mat4& m) {
    Bounds box(m.multiplyPoint3x4(local.min()), Vec3::zero());
    for (int i = 1; i < 8; ++i) {
        const Vec3 lo = local.min();
        const Vec3 hi = local.max();
        box.encapsulate(m.multiplyPoint3x4({(i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z}));
    }
    return box;
}

bool reaches(const Bounds& box, const Bounds& region, float border) {
    return box.min().x <= region.max().x + border && box.max().x >= region.min().x - border &&
           box.min().z <= region.max().z + border && box.max().z >= region.min().z - border;
}

void reportDropped(NavSourceMesh& source, int dropped) {
    if (dropped == 0 || source.degenerateReported()) return;
    source.markDegenerateReported();
    log::warning("NavSourceMesh on '" + source.object().name() + "': left out " + std::to_string(dropped) + " of " +
                 std::to_string(source.triangleCount()) + " triangles without area or with a non-finite corner");
}

void append(NavSourceMesh& source, int area, const Mat4& m, NavSnapshot& out) {
    const int base = static_cast<int>(out.vertices.size() / 3);
    const std::size_t firstTriangle = out.areas.size();
    std::vector<Vec3> world;
    world.reserve(source.vertices().size());
    for (const Vec3& v : source.vertices()) world.push_back(m.multiplyPoint3x4(v));

    NavSnapshotSource entry;
    entry.firstTriangle = static_cast<int>(firstTriangle);
    const std::vector<int>& indices = source.indices();
    int dropped = 0;
    bool any = false;
    for (std::size_t i = 0; i + 2 < indices.size(); i += 3) {
        const Vec3 a = world[indices[i]], b = world[indices[i + 1]], c = world[indices[i + 2]];
        if (!finite(a) || !finite(b) || !finite(c) || Vec3::cross(b - a, c - a).sqrMagnitude() < kMinTwiceAreaSq) {
            ++dropped;
            continue;
        }
        for (int k = 0; k < 3; ++k) out.triangles.push_back(base + indices[i + k]);
        out.areas.push_back(static_cast<unsigned char>(area));
        for (const Vec3& p : {a, b, c}) {
            entry.min = any ? Vec3::min(entry.min, p) : p;
            entry.max = any ? Vec3::max(entry.max, p) : p;
            any = true;
        }
    }
    reportDropped(source, dropped);
    if (!any) return;
    for (const Vec3& p : world) {
        // Unused non-finite vertices would still poison Recast's own bounds checks.
        const Vec3 safe = finite(p) ? p : entry.min;
        out.vertices.insert(out.vertices.end(), {safe.x, safe.y, safe.z});
    }
    entry.triangleCount = static_cast<int>(out.areas.size() - firstTriangle);
    const std::uint64_t identity =
        mixHash(source.sourceId()) ^ mixHash(source.version() * 0x100000001b3ull + static_cast<unsigned>(area));
    entry.hash = hashFloats(identity, m.m);
    out.sources.push_back(entry);
}

// The convex outline of the points on the ground plane (monotone chain).
std::vector<Vec3> groundHull(std::vector<Vec3> points) {
    std::ranges::sort(points, [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    auto turn = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    std::vector<Vec3> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vec3& p : points) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

NavMarkups markupsFor(const NavSurfaceSettings& settings, std::span<NavModifier* const> modifiers) {
    NavMarkups markups;
    for (const NavModifier* m : modifiers) {
        if (!m || !m->isActiveAndEnabled() || !settings.layerMask.contains(m->object().layer()) ||
            !m->affects(settings.agentType.id))
            continue;
        markups[&m->transform()] = {m->overrideArea(), m->area(), m->ignoreFromBuild()};
    }
    return markups;
}

void collectSources(std::span<NavSourceMesh* const> sources, const NavCollectOptions& options, NavSnapshot& out) {
    const NavSurfaceSettings& settings = *options.settings;
    for (NavSourceMesh* source : sources) {
        if (!wanted(*source, settings)) continue;
        const NavMarkup* markup = markupOf(source->transform(), *options.markups);
        if (markup && markup->ignoreFromBuild) continue;
        const int area = markup && markup->overrideArea ? markup->area : settings.defaultArea;
        const Mat4& m = source->transform().localToWorldMatrix();
        if (options.region && !reaches(worldBox(source->localBounds(), m), *options.region,
                                       options.config->borderWorldSize()))
            continue;
        append(*source, area, m, out);
    }
}

void collectVolumes(std::span<NavModifierVolume* const> volumes, const NavSurfaceSettings& settings,
                    NavSnapshot& out) {
    for (const NavModifierVolume* v : volumes) {
        if (!v->isActiveAndEnabled() || !v->affects(settings.agentType.id)) continue;
        const std::vector<Vec3> corners = v->worldCorners();
        if (!std::ranges::all_of(corners, finite)) {
            log::warning("NavModifierVolume on '" + v->object().name() + "' has a non-finite corner; left out");
            continue;
        }
        NavSnapshotVolume entry;
        entry.area = v->area();
        entry.min = entry.max = corners.front();
        for (const Vec3& c : corners) {
            entry.min = Vec3::min(entry.min, c);
            entry.max = Vec3::max(entry.max, c);
        }
        entry.minY = entry.min.y;
        entry.maxY = entry.max.y;
        for (const Vec3& p : groundHull(corners)) entry.hull.insert(entry.hull.end(), {p.x, entry.minY, p.z});
        if (entry.hull.size() < 9) continue;  // a box flat on the ground plane marks nothing
        std::vector<float> key(entry.hull);
        key.insert(key.end(), {entry.minY, entry.maxY});
        entry.hash = hashFloats(0x766f6c756d65ull + static_cast<unsigned>(entry.area), key);
        out.volumes.push_back(std::move(entry));
    }
}

}  // namespace platform::detail
