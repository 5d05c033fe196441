#pragma once
// Queries and settings of the running engine's physics world: ray casts and sphere overlaps filtered by
// layer mask, ignored collider pairs, the 32 named layers and their collision matrix, gravity.
//
// Queries see every collider in the world where its transform is now, triggers included. A ray does not
// hit a collider it starts inside (nor the back faces of a mesh). Without a running engine every query
// misses and every setting is refused with an error.

#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"

namespace platform {

class Collider;
class RigidBody;
class Transform;

struct RaycastHit {
    Collider* collider = nullptr;  // the collider hit (on its own object, not its body's)
    Vec3 point;
    Vec3 normal;  // unit, facing the ray
    float distance = 0.0f;

    RigidBody* rigidBody() const;
    Transform* transform() const;
};

class Physics {
public:
    static constexpr int kLayerCount = LayerMask::kLayerCount;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    // Every layer but 2 ("Ignore Raycast"), the default of ray casts.
    static constexpr LayerMask kDefaultRaycastLayers{~(1u << 2)};

    // The first hit along the ray within maxDistance. The direction is normalised here; a zero or
    // non-finite direction or origin misses (non-finite ones with an error).
    static bool raycast(Vec3 origin, Vec3 direction, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers);
    static bool raycast(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                        LayerMask mask = kDefaultRaycastLayers);
    // One hit per collider, nearest first (callers should not rely on the order).
    static std::vector<RaycastHit> raycastAll(Vec3 origin, Vec3 direction, float maxDistance = kInfinity,
                                              LayerMask mask = kDefaultRaycastLayers);
    // The same into a caller's buffer: the nearest results.size() hits; returns how many were written.
    static int raycastAll(Vec3 origin, Vec3 direction, std::span<RaycastHit> results,
                          float maxDistance = kInfinity, LayerMask mask = kDefaultRaycastLayers);
    // Colliders touching the sphere, into the caller's buffer (allocates nothing once warm), in the
    // order they entered the world. Returns how many were written.
    static int overlapSphere(Vec3 center, float radius, std::span<Collider*> results,
                             LayerMask mask = LayerMask::everything());

    // No contacts and no push between the two while set. Lost when either leaves the world.
    static void ignoreCollision(Collider& a, Collider& b, bool ignore = true);
    static bool isCollisionIgnored(const Collider& a, const Collider& b);

    // The matrix is symmetric and starts with every pair on. Layers outside 0..31 are refused.
    static void setLayerCollision(int a, int b, bool collide);
    static bool layerCollision(int a, int b);
    // Built in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; content names the
    // rest.
    static void setLayerName(int layer, std::string name);
    // Empty for an unnamed layer or one outside 0..31.
    static std::string layerName(int layer);
    // -1 for an unknown name.
    static int layerFromName(std::string_view name);

    static Vec3 gravity();
    static void setGravity(Vec3 gravity);

    // The body that moves the collider, or null when it is static (RigidBody::object() gives its object).
    static RigidBody* colliderBody(const Collider& collider);
};

}  // namespace platform
