// Ray casts and sphere overlaps. The contact world's broad-phase trees find the candidates; each candidate
// is then tested exactly against the shape as the last sync placed it (meshes through their own BVH).

#include <algorithm>
#include <cmath>

#include "platform/object/Object.h"
#include "platform/physics/Collider.h"
#include "platform/physics/detail/BulletWorld.h"

namespace platform::detail {

namespace {

ColliderEntry& entryOfLeaf(const btDbvtNode* leaf) {
    auto* proxy = static_cast<btBroadphaseProxy*>(leaf->data);
    return *static_cast<ColliderEntry*>(
        static_cast<btCollisionObject*>(proxy->m_clientObject)->getUserPointer());
}

// A ray against a tree node's box, up to maxDistance. It runs for every node visited, so it has no
// branches: a direction component of zero gets a huge finite inverse, which sends the slab's distances to
// plus or minus "infinity" when the origin is outside it and leaves them harmless when inside.
struct RaySlab {
    float origin[3];
    float inverse[3];

    RaySlab(Vec3 o, Vec3 d) : origin{o.x, o.y, o.z} {
        const float dir[3] = {d.x, d.y, d.z};
        for (int i = 0; i < 3; ++i)
            inverse[i] = dir[i] != 0.0f ? 1.0f / dir[i] : std::copysign(1e30f, dir[i]);
    }

    // The part of the ray inside the box, as distances along it.
    bool clip(const btVector3& mn, const btVector3& mx, float maxDistance, float& t0, float& t1) const {
        t0 = 0.0f;
        t1 = maxDistance;
        for (int i = 0; i < 3; ++i) {
            const float a = (mn.m_floats[i] - origin[i]) * inverse[i];
            const float b = (mx.m_floats[i] - origin[i]) * inverse[i];
            t0 = std::max(t0, std::min(a, b));
            t1 = std::min(t1, std::max(a, b));
        }
        return t0 <= t1;
    }
    // Where the ray enters the box, or -1 when it misses within maxDistance.
    float reach(const btDbvtVolume& box, float maxDistance) const {
        float t0 = 0.0f, t1 = 0.0f;
        return clip(box.Mins(), box.Maxs(), maxDistance, t0, t1) ? t0 : -1.0f;
    }
};

Vec3 divide(Vec3 v, Vec3 s) {
    return {v.x / s.x, v.y / s.y, v.z / s.z};
}

// Visits the triangles of a mesh collider near a ray or a box, handing them over in world space.
template <class F>
struct WorldTriangles : btTriangleCallback {
    const WorldShape& shape;
    F f;
    WorldTriangles(const WorldShape& s, F fn) : shape(s), f(std::move(fn)) {}
    void processTriangle(btVector3* t, int, int) override {
        auto world = [&](const btVector3& v) {
            return shape.center + shape.axes[0] * (v.x() * shape.scale.x) +
                   shape.axes[1] * (v.y() * shape.scale.y) + shape.axes[2] * (v.z() * shape.scale.z);
        };
        f(world(t[0]), world(t[1]), world(t[2]));
    }
};

bool raycastMesh(const ColliderEntry& e, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                 Vec3& normal) {
    if (!e.mesh || !e.mesh->shape) return false;
    const WorldShape& s = e.placed;
    const Vec3 o = divide(s.toLocal(origin - s.center), s.scale);
    const Vec3 d = divide(s.toLocal(direction), s.scale);
    // Clip the ray to the mesh's bounds: Bullet walks a finite segment. The parameter along d is the world
    // distance, since the map to local space is linear.
    const Bounds& box = e.mesh->clean.localBounds;
    const btVector3 mn = toBt(box.min() - Vec3::one() * 1e-4f), mx = toBt(box.max() + Vec3::one() * 1e-4f);
    float t0 = 0.0f, t1 = 0.0f;
    if (!RaySlab(o, d).clip(mn, mx, maxDistance, t0, t1)) return false;
    bool found = false;
    float best = maxDistance;
    WorldTriangles visit(s, [&](Vec3 a, Vec3 b, Vec3 c) {
        float t = 0.0f;
        if (raycastTriangle(origin, direction, a, b, c, best, t)) {
            best = t;
            normal = Vec3::cross(b - a, c - a).normalized();
            found = true;
        }
    });
    e.mesh->shape->performRaycast(&visit, toBt(o + d * t0), toBt(o + d * t1));
    if (found) distance = best;
    return found;
}

bool raycastEntry(const ColliderEntry& e, Vec3 origin, Vec3 direction, float maxDistance, float& distance,
                  Vec3& normal) {
    if (e.placed.kind == ShapeKind::Mesh)
        return raycastMesh(e, origin, direction, maxDistance, distance, normal);
    return raycastPrimitive(e.placed, origin, direction, maxDistance, distance, normal);
}

bool sphereTouchesEntry(const ColliderEntry& e, Vec3 center, float radius) {
    if (e.placed.kind != ShapeKind::Mesh) return sphereTouchesPrimitive(e.placed, center, radius);
    if (!e.mesh || !e.mesh->shape) return false;
    const WorldShape& s = e.placed;
    const Vec3 c = divide(s.toLocal(center - s.center), s.scale);
    const Vec3 reach = divide(Vec3::one() * radius, s.scale);
    bool touching = false;
    WorldTriangles visit(s, [&](Vec3 a, Vec3 b, Vec3 t) {
        if (!touching) touching = sqrDistancePointTriangle(center, a, b, t) <= radius * radius;
    });
    e.mesh->shape->processAllTriangles(&visit, toBt(c - reach), toBt(c + reach));
    return touching;
}

bool layerIn(LayerMask mask, const ColliderEntry& e) {
    return mask.contains(e.collider->object().layer());
}

}  // namespace

// Walks both broad-phase trees (moving and resting proxies). `reach` gives a node's entry distance, or a
// negative one to skip it; children are tested before they are stacked and the nearer is opened first, so
// a first-hit ray shortens early. `limit` is re-read as it shrinks: stacked nodes beyond it are dropped.
template <class Reach, class Visit>
static void walkProbes(PhysicsWorld::Impl& w, const float& limit, Reach&& reach, Visit&& visit) {
    for (const btDbvt* tree : {&w.probeBroadphase.m_sets[0], &w.probeBroadphase.m_sets[1]}) {
        if (!tree->m_root) continue;
        const float rootReach = reach(tree->m_root->volume);
        if (rootReach < 0.0f) continue;
        w.stack.clear();
        w.stack.push_back({tree->m_root, rootReach});
        while (!w.stack.empty()) {
            const auto [node, entry] = w.stack.back();
            w.stack.pop_back();
            if (entry > limit) continue;
            if (!node->isinternal()) {
                visit(entryOfLeaf(node));
                continue;
            }
            float r0 = reach(node->childs[0]->volume), r1 = reach(node->childs[1]->volume);
            const btDbvtNode* c0 = node->childs[0];
            const btDbvtNode* c1 = node->childs[1];
            if (r1 >= 0.0f && (r0 < 0.0f || r1 < r0)) {
                std::swap(c0, c1);
                std::swap(r0, r1);
            }
            // c0 is now the nearer (or the only) one that is reached: it goes on top.
            if (r1 >= 0.0f) w.stack.push_back({c1, r1});
            if (r0 >= 0.0f) w.stack.push_back({c0, r0});
        }
    }
}

bool PhysicsWorld::raycast(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask, RaycastHit& hit) {
    Impl& w = *impl_;
    w.syncForQuery();
    const RaySlab slab(origin, direction);
    const ColliderEntry* best = nullptr;
    float bestDistance = maxDistance;
    Vec3 bestNormal{};
    walkProbes(
        w, bestDistance, [&](const btDbvtVolume& box) { return slab.reach(box, bestDistance); },
        [&](const ColliderEntry& e) {
            if (!layerIn(mask, e)) return;
            float t = 0.0f;
            Vec3 n{};
            if (!raycastEntry(e, origin, direction, bestDistance, t, n)) return;
            // Equal distances go to the collider that entered the world first, whatever the tree's shape.
            if (best && t == bestDistance && e.sequence > best->sequence) return;
            best = &e;
            bestDistance = t;
            bestNormal = n;
        });
    if (!best) return false;
    hit = {best->collider, origin + direction * bestDistance, bestNormal, bestDistance};
    return true;
}

// Every hit into the scratch list, nearest first; ties in the order the colliders entered the world.
static const std::vector<PhysicsWorld::Impl::SequencedHit>& collectRayHits(PhysicsWorld::Impl& w, Vec3 origin,
                                                                           Vec3 direction, float maxDistance,
                                                                           LayerMask mask) {
    w.syncForQuery();
    w.rayHits.clear();
    const RaySlab slab(origin, direction);
    walkProbes(
        w, maxDistance, [&](const btDbvtVolume& box) { return slab.reach(box, maxDistance); },
        [&](const ColliderEntry& e) {
            if (!layerIn(mask, e)) return;
            float t = 0.0f;
            Vec3 n{};
            if (!raycastEntry(e, origin, direction, maxDistance, t, n)) return;
            w.rayHits.push_back({{e.collider, origin + direction * t, n, t}, e.sequence});
        });
    std::sort(w.rayHits.begin(), w.rayHits.end(), [](const auto& x, const auto& y) {
        if (x.hit.distance != y.hit.distance) return x.hit.distance < y.hit.distance;
        return x.sequence < y.sequence;
    });
    return w.rayHits;
}

void PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                              std::vector<RaycastHit>& hits) {
    hits.clear();
    for (const auto& h : collectRayHits(*impl_, origin, direction, maxDistance, mask)) hits.push_back(h.hit);
}

int PhysicsWorld::raycastAll(Vec3 origin, Vec3 direction, float maxDistance, LayerMask mask,
                             std::span<RaycastHit> results) {
    const auto& all = collectRayHits(*impl_, origin, direction, maxDistance, mask);
    const std::size_t n = std::min(results.size(), all.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = all[i].hit;
    return static_cast<int>(n);
}

int PhysicsWorld::overlapSphere(Vec3 center, float radius, LayerMask mask, std::span<Collider*> results) {
    Impl& w = *impl_;
    w.syncForQuery();
    w.found.clear();
    const btVector3 mn = toBt(center - Vec3::one() * radius), mx = toBt(center + Vec3::one() * radius);
    const float noLimit = 0.0f;
    walkProbes(
        w, noLimit,
        [&](const btDbvtVolume& box) {
            return TestAabbAgainstAabb2(mn, mx, box.Mins(), box.Maxs()) ? 0.0f : -1.0f;
        },
        [&](ColliderEntry& e) {
            if (layerIn(mask, e) && sphereTouchesEntry(e, center, radius)) w.found.push_back(&e);
        });
    std::sort(w.found.begin(), w.found.end(),
              [](const ColliderEntry* x, const ColliderEntry* y) { return x->sequence < y->sequence; });
    const std::size_t n = std::min(results.size(), w.found.size());
    for (std::size_t i = 0; i < n; ++i) results[i] = w.found[i]->collider;
    return static_cast<int>(n);
}

}  // namespace platform::detail
