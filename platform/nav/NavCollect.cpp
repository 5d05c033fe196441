/*
 * Turns scene components into the input of tile builds. markupsFor builds the modifier table that
 * gatherSources looks up while it filters sources, picks their areas and computes their boxes and
 * hashes. fillSnapshot then copies the triangles of the sources a job's tasks name into one
 * world-space snapshot, and collectVolumes supplies the modifier volumes for it. The gathered
 * references point into components and meshes, so these must stay alive and unchanged until
 * fillSnapshot has copied them.
 */
#include "platform/nav/NavCollect.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <typeinfo>

#include "platform/log/Log.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavModifierVolume.h"
#include "platform/nav/NavSourceMesh.h"
#include "platform/nav/NavSurface.h"
#include "platform/nav/NavWorld.h"
#include "platform/object/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/scene/Search.h"

namespace platform::detail {
namespace {

bool finite(Vec3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Below this a triangle has no area to walk on (and no normal to judge its slope by).
constexpr float kMinTwiceAreaSq = 1e-12f;

// Climbs from the object towards the root and returns the nearest entry. Entries are not merged: a
// child's modifier that does not override the area hides a parent's that does, and the child gets
// the default area. The pointer leads into the map and is good only as long as the map is.
const NavMarkup* markupOf(const Transform& t, const NavMarkups& markups) {
    if (markups.empty()) return nullptr;
    for (const Transform* at = &t; at; at = at->parent()) {
        if (auto it = markups.find(at); it != markups.end()) return &it->second;
    }
    return nullptr;
}

bool wanted(const Component& source, const NavSurfaceSettings& settings, const NavWorld& world) {
    const Object& object = source.object();
    if (!object.activeInHierarchy() || !settings.layerMask.contains(object.layer())) return false;
    if (settings.ignoreAgents && world.carriesAgent(object)) return false;
    return !settings.ignoreObstacles || !world.carriesObstacle(object);
}

bool isSource(const Component& c) {
    // typeid matches the exact class, so derived classes are not sources. geometryOf relies on
    // this when it casts whatever is not a NavSourceMesh to MeshFilter.
    return typeid(c) == typeid(NavSourceMesh) || typeid(c) == typeid(MeshFilter);
}

void visitSources(const Transform& t, std::vector<const Component*>& out) {
    const Object& object = t.object();
    // Stops the descent as well, since nothing below an inactive object is active in the
    // hierarchy.
    if (!object.activeInHierarchy()) return;
    for (int i = 0; i < object.componentCount(); ++i) {
        const Component* c = object.componentAt(i);
        if (isSource(*c)) out.push_back(c);
    }
    for (int i = 0; i < t.childCount(); ++i) visitSources(*t.child(i), out);
}

// The triangles of a source in its object's frame: a NavSourceMesh's own, or those of every sub-mesh of a
// render filter's mesh.
NavGeometry geometryOf(const Component& source) {
    NavGeometry g;
    g.owner = &source;
    if (typeid(source) == typeid(NavSourceMesh)) {
        const auto& m = static_cast<const NavSourceMesh&>(source);
        g.vertices = &m.vertices();
        g.indices = &m.indices();
        g.localBounds = m.localBounds();
        g.identity = m.sourceId();
        g.version = m.version();
        g.triangles = m.triangleCount();
        return g;
    }
    const std::shared_ptr<Mesh> mesh = static_cast<const MeshFilter&>(source).sharedMesh();
    if (!mesh) return g;
    // A plain pointer: the local shared_ptr ends with this function, so something else must hold
    // the mesh while the geometry is in use.
    g.mesh = mesh.get();
    g.vertices = &mesh->vertices();
    g.localBounds = mesh->bounds();
    // Render meshes count from the top of the identity space, so they never meet a NavSourceMesh's.
    g.identity = (1ull << 63) | (std::uint64_t{mesh->refGeneration()} << 32) | mesh->refSlot();
    g.version = mesh->version();
    g.triangles = mesh->triangleIndexCount() / 3;
    return g;
}

// Calls f(a, b, c) with the vertex indices of each triangle.
template <class F>
void forEachTriangle(const NavGeometry& g, F&& f) {
    if (g.indices) {
        const std::vector<int>& idx = *g.indices;
        // One or two indices left over at the end are ignored: with 7 indices, triangles start at
        // 0 and 3 only.
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) f(idx[i], idx[i + 1], idx[i + 2]);
        return;
    }
    const int count = static_cast<int>(g.vertices->size());
    for (int sub = 0; sub < g.mesh->subMeshCount(); ++sub) {
        const std::vector<std::uint32_t>& idx = g.mesh->triangles(sub);
        for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
            const int a = static_cast<int>(idx[i]), b = static_cast<int>(idx[i + 1]),
                      c = static_cast<int>(idx[i + 2]);
            if (a < count && b < count && c < count) f(a, b, c);
        }
    }
}

// The affine transform written out: a local update moves thousands of vertices on the main thread.
Vec3 toWorld(const Mat4& m, Vec3 p) {
    // The matrix is stored by columns, so elements 12 to 14 are the translation. The bottom row is
    // not read, which is right only for an affine matrix.
    const float* a = m.m;
    return {a[0] * p.x + a[4] * p.y + a[8] * p.z + a[12], a[1] * p.x + a[5] * p.y + a[9] * p.z + a[13],
            a[2] * p.x + a[6] * p.y + a[10] * p.z + a[14]};
}

void grow(Vec3& lo, Vec3& hi, Vec3 p) {
    lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
    hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
}

// A box the source's triangles cannot leave: its local box carried into the world.
void worldBox(const Bounds& local, const Mat4& m, Vec3& lo, Vec3& hi) {
    const Vec3 l = local.min(), h = local.max();
    lo = hi = toWorld(m, l);
    // Bits 0, 1 and 2 of i pick the high side in x, y and z, so i = 5 gives (h.x, l.y, h.z).
    // Corner 0 is the starting value above. All eight are needed because a rotation can make any
    // of them the outermost.
    for (int i = 1; i < 8; ++i)
        grow(lo, hi, toWorld(m, {(i & 1) ? h.x : l.x, (i & 2) ? h.y : l.y, (i & 4) ? h.z : l.z}));
}

// Compares x and z only, so a region limits the ground covered and not the height. Touching
// counts: with a region ending at x = 10 and a border of 0.5, a box starting at 10.5 is kept.
bool reaches(Vec3 lo, Vec3 hi, const Bounds& region, float border) {
    const Vec3 rlo = region.min(), rhi = region.max();
    return lo.x <= rhi.x + border && hi.x >= rlo.x - border && lo.z <= rhi.z + border &&
           hi.z >= rlo.z - border;
}

void reportDropped(NavWorld& world, const NavGeometry& g, int dropped) {
    // Zero is tested first, so firstReport is asked only when there is something to report. It is
    // asked by identity and version, so objects that share a mesh share the report.
    if (dropped == 0 || !world.firstReport(g.identity, g.version)) return;
    log::warning("navigation source on '" + g.owner->object().name() + "': left out " +
                 std::to_string(dropped) + " of " + std::to_string(g.triangles) +
                 " triangles without area or with a non-finite corner");
}

// Returns whether any triangle survived.
bool append(NavWorld& nav, const NavGeometry& g, int area, const Mat4& m, NavSnapshot& out) {
    const std::size_t base = out.vertices.size() / 3;
    const std::size_t firstTriangle = out.areas.size();
    const std::vector<Vec3>& local = *g.vertices;
    // All vertices are copied, used or not, so an index needs only base added: with 4 vertices
    // already in the snapshot, triangle 0, 1, 2 becomes 4, 5, 6. The pointer below is taken after
    // the resize and would dangle if the list grew again while in use.
    out.vertices.resize((base + local.size()) * 3);
    float* xyz = out.vertices.data() + base * 3;
    auto world = [xyz](std::size_t i) { return Vec3(xyz[i * 3], xyz[i * 3 + 1], xyz[i * 3 + 2]); };
    bool allFinite = true;
    for (std::size_t i = 0; i < local.size(); ++i) {
        const Vec3 w = toWorld(m, local[i]);
        xyz[i * 3] = w.x;
        xyz[i * 3 + 1] = w.y;
        xyz[i * 3 + 2] = w.z;
        allFinite = allFinite && finite(w);
    }

    NavSnapshotSource entry;
    entry.firstTriangle = static_cast<int>(firstTriangle);
    // The box starts inside out, so the first corner passed to grow sets both ends.
    entry.min = Vec3(1, 1, 1) * std::numeric_limits<float>::max();
    entry.max = -entry.min;
    int dropped = 0;
    const int at = static_cast<int>(base);
    forEachTriangle(g, [&](int ia, int ib, int ic) {
        const Vec3 a = world(ia), b = world(ib), c = world(ic);
        // Corners are tested one by one only if the copy met a bad vertex. The test is needed
        // because a NaN cross product compares false with the threshold and would be kept. The
        // squared length is that of twice the area, so the limit of 1e-12 drops areas below about
        // 5e-7.
        if ((!allFinite && (!finite(a) || !finite(b) || !finite(c))) ||
            Vec3::cross(b - a, c - a).sqrMagnitude() < kMinTwiceAreaSq) {
            ++dropped;
            return;
        }
        out.triangles.insert(out.triangles.end(), {at + ia, at + ib, at + ic});
        out.areas.push_back(static_cast<unsigned char>(area));
        grow(entry.min, entry.max, a);
        grow(entry.min, entry.max, b);
        grow(entry.min, entry.max, c);
    });
    reportDropped(nav, g, dropped);
    entry.triangleCount = static_cast<int>(out.areas.size() - firstTriangle);
    if (entry.triangleCount == 0) {
        // Takes the copied vertices back. No triangle or area was added, so the source leaves
        // nothing in the snapshot.
        out.vertices.resize(base * 3);
        return false;
    }
    // Unused non-finite vertices would still poison Recast's own bounds checks.
    if (!allFinite) {
        for (std::size_t i = 0; i < local.size(); ++i) {
            if (finite(world(i))) continue;
            // The low corner of the surviving triangles is finite and already inside the source's
            // box, so the replacement does not widen it.
            xyz[i * 3] = entry.min.x;
            xyz[i * 3 + 1] = entry.min.y;
            xyz[i * 3 + 2] = entry.min.z;
        }
    }
    out.sources.push_back(entry);
    return true;
}

std::uint64_t sourceHash(const NavGeometry& g, int area, const Mat4& m) {
    // Covers what the world triangles depend on: which geometry, its version, the area and the
    // matrix. Multiplying the version before adding the area keeps the two apart, so version 1
    // with area 2 and version 2 with area 1 give different sums.
    const std::uint64_t identity =
        mixHash(g.identity) ^ mixHash(g.version * 0x100000001b3ull + static_cast<unsigned>(area));
    return hashFloats(identity, m.m);
}

// The convex outline of the points on the ground plane (monotone chain).
std::vector<Vec3> groundHull(std::vector<Vec3> points) {
    // Ordered by x and then z, so one pass can build the chain from left to right and a second can
    // come back along the other side.
    std::ranges::sort(points, [](Vec3 a, Vec3 b) { return a.x != b.x ? a.x < b.x : a.z < b.z; });
    // Twice the signed area of o, a, b on the ground. The passes drop the middle point at zero or
    // below, which also removes duplicates and points on a straight edge.
    auto turn = [](Vec3 o, Vec3 a, Vec3 b) { return (a.x - o.x) * (b.z - o.z) - (a.z - o.z) * (b.x - o.x); };
    // Each of the two passes pushes a point at most once, so twice the count is enough room.
    std::vector<Vec3> hull(points.size() * 2);
    std::size_t k = 0;
    for (const Vec3& p : points) {
        while (k >= 2 && turn(hull[k - 2], hull[k - 1], p) <= 0) --k;
        hull[k++] = p;
    }
    // Runs back from the last point but one, and lower keeps it from removing the end of the first
    // chain. The list must not be empty, as size() - 1 would wrap.
    for (std::size_t i = points.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && turn(hull[k - 2], hull[k - 1], points[i]) <= 0) --k;
        hull[k++] = points[i];
    }
    // The way back ends on the starting point, so the last entry repeats the first and is cut off.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

}  // namespace

NavMarkups markupsFor(const NavSurfaceSettings& settings, std::span<NavModifier* const> modifiers) {
    NavMarkups markups;
    for (const NavModifier* m : modifiers) {
        // The layer mask is applied to the modifier's own object, so a modifier on an excluded
        // layer has no effect on children whose layer is included.
        if (!m || !m->isActiveAndEnabled() || !settings.layerMask.contains(m->object().layer()) ||
            !m->affects(settings.agentType.id))
            continue;
        // Keyed by transform for the climb in markupOf. If one object carries several modifiers
        // that apply, the last in the list wins.
        markups[&m->transform()] = {m->overrideArea(), m->area(), m->ignoreFromBuild()};
    }
    return markups;
}

// Appends to refs and boxes in step, so an index means the same source in both. Neither list is
// cleared here.
void gatherSources(std::span<const Component* const> sources, const NavCollectOptions& options,
                   std::vector<NavSourceRef>& refs, std::vector<NavSourceBox>& boxes) {
    const NavSurfaceSettings& settings = *options.settings;
    for (const Component* source : sources) {
        if (!wanted(*source, settings, *options.world)) continue;
        const NavGeometry g = geometryOf(*source);
        if (g.triangles == 0) continue;
        const NavMarkup* markup = markupOf(source->transform(), *options.markups);
        if (markup && markup->ignoreFromBuild) continue;
        const int area = markup && markup->overrideArea ? markup->area : settings.defaultArea;
        const Mat4& m = source->transform().localToWorldMatrix();
        NavSourceBox box;
        worldBox(g.localBounds, m, box.min, box.max);
        // Such a box cannot be placed against a region, so the whole source is left out and
        // reported with its full triangle count.
        if (!finite(box.min) || !finite(box.max)) {
            reportDropped(*options.world, g, g.triangles);
            continue;
        }
        if (options.region && !reaches(box.min, box.max, *options.region, options.config->borderWorldSize()))
            continue;
        box.hash = sourceHash(g, area, m);
        refs.push_back({g, m, area});
        boxes.push_back(box);
    }
}

namespace {

// Sized once for every source some task reads: a local update copies hundreds of them, and growing the
// lists one source at a time would reallocate each of them again and again.
void reserveSnapshot(const NavBuildJob& job, std::span<const NavSourceRef> refs, NavSnapshot& snapshot) {
    // Kept between calls for its capacity. It marks sources already added up, because fillSnapshot
    // copies a source once however many tasks read it: tasks reading {0, 1} and {1, 2} count three
    // sources.
    thread_local std::vector<char> counted;
    counted.assign(refs.size(), 0);
    std::size_t vertices = 0, triangles = 0, sources = 0;
    for (const auto& task : job.tasks) {
        for (int i : task->sources) {
            if (counted[static_cast<std::size_t>(i)]) continue;
            counted[static_cast<std::size_t>(i)] = 1;
            vertices += refs[i].geometry.vertices ? refs[i].geometry.vertices->size() : 0;
            triangles += static_cast<std::size_t>(refs[i].geometry.triangles);
            ++sources;
        }
    }
    snapshot.vertices.reserve(vertices * 3);
    snapshot.triangles.reserve(triangles * 3);
    snapshot.areas.reserve(triangles);
    snapshot.sources.reserve(sources);
}

}  // namespace

// Has to finish before the job is submitted, since workers then read the snapshot. On entry a
// task's sources are indices into refs, on return into snapshot.sources, so a second run needs
// freshly planned tasks.
void fillSnapshot(NavWorld& world, NavBuildJob& job, std::span<const NavSourceRef> refs,
                  std::vector<NavSnapshotVolume> volumes) {
    // A recycled job brings the lists of an earlier snapshot: emptied, they keep their room.
    NavSnapshot& snapshot = job.snapshot;
    snapshot.vertices.clear();
    snapshot.triangles.clear();
    snapshot.areas.clear();
    snapshot.sources.clear();
    // Main thread only; kept between requests.
    thread_local std::vector<int> slot;
    slot.assign(refs.size(), -2);  // -2 not copied yet, -1 nothing left of it
    reserveSnapshot(job, refs, snapshot);
    for (auto& task : job.tasks) {
        // Renumbered in place: a task keeps no more sources than it was planned with.
        std::vector<int>& sources = task->sources;
        std::size_t kept = 0;
        // If tasks read {0, 2} and {2} and source 0 has no triangle left, slot 0 becomes -1,
        // source 2 becomes snapshot entry 0, and both tasks end with {0}. Remembering -1 avoids
        // copying and rejecting the same source again.
        for (std::size_t k = 0; k < sources.size(); ++k) {
            const int i = sources[k];
            if (slot[i] == -2) {
                const NavSourceRef& r = refs[i];
                slot[i] = append(world, r.geometry, r.area, r.matrix, snapshot)
                              ? static_cast<int>(snapshot.sources.size()) - 1
                              : -1;
            }
            // kept never passes k, so this overwrites only entries that have been read.
            if (slot[i] >= 0) sources[kept++] = slot[i];
        }
        sources.resize(kept);
    }
    snapshot.volumes = std::move(volumes);
}

// Refills the caller's list, so repeated calls can reuse its room. Layers and carriers are left
// for gatherSources to check.
void sourcesUnder(const Transform& root, std::vector<const Component*>& found) {
    found.clear();
    visitSources(root, found);
}

std::vector<const Component*> sourcesUnder(const Transform& root) {
    std::vector<const Component*> found;
    visitSources(root, found);
    return found;
}

std::vector<const Component*> allSources() {
    std::vector<const Component*> found;
    detail::visitActiveObjects([&](Object& o) {
        for (int i = 0; i < o.componentCount(); ++i) {
            const Component* c = o.componentAt(i);
            if (isSource(*c)) found.push_back(c);
        }
        return true;
    });
    return found;
}

std::vector<NavSnapshotVolume> collectVolumes(std::span<NavModifierVolume* const> volumes,
                                              const NavSurfaceSettings& settings) {
    std::vector<NavSnapshotVolume> out;
    for (const NavModifierVolume* v : volumes) {
        if (!v->isActiveAndEnabled() || !v->affects(settings.agentType.id)) continue;
        const std::vector<Vec3> corners = v->worldCorners();
        if (!std::ranges::all_of(corners, finite)) {
            log::warning("NavModifierVolume on '" + v->object().name() +
                         "' has a non-finite corner; left out");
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
        // The outline is laid flat at the lowest height, with the height range kept beside it. A
        // tilted box therefore counts as an upright prism over its whole ground outline.
        for (const Vec3& p : groundHull(corners)) entry.hull.insert(entry.hull.end(), {p.x, entry.minY, p.z});
        // Nine floats are three points, the fewest that enclose an area. The eight corners of an
        // upright box reduce to four points, or 12 floats.
        if (entry.hull.size() < 9) continue;  // a box flat on the ground plane marks nothing
        // The hull holds only the lower height, so the range is added to the key; otherwise
        // raising just the top would leave the hash unchanged.
        std::vector<float> key(entry.hull);
        key.insert(key.end(), {entry.minY, entry.maxY});
        entry.hash = hashFloats(0x766f6c756d65ull + static_cast<unsigned>(entry.area), key);
        out.push_back(std::move(entry));
    }
    return out;
}

}  // namespace platform::detail
