#pragma once
// Engine-internal: collider shapes as declared and as placed in the world, and the exact primitive tests
// behind queries and bounds. No Bullet here: the world builds its Bullet shapes from the same placed sizes,
// so queries and contacts agree on where a collider is.

#include <memory>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/physics/CollisionMesh.h"

namespace platform {
class Transform;
}

namespace platform::detail {

enum class ShapeKind { Box, Sphere, Capsule, Mesh };

// What a collider declares, in its object's local space.
struct ShapeDesc {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{};
    Vec3 size = Vec3::one();  // box
    float radius = 0.5f;      // sphere, capsule
    float height = 2.0f;      // capsule, caps included
    int axis = 1;             // capsule
    std::shared_ptr<const CollisionMesh> mesh;
};

// Thinner sizes are raised to this, so a flat box is still a solid for the narrow phase.
inline constexpr float kMinExtent = 1e-4f;

// A shape as its transform places it. Boxes, spheres and capsules are centred on `center`; a mesh sits
// at `center` (its object's origin) with the object's rotation and `scale`.
struct WorldShape {
    ShapeKind kind = ShapeKind::Box;
    Vec3 center{};
    Quat rotation{};
    Vec3 halfExtents{};        // box
    float radius = 0.0f;       // sphere, capsule
    float halfSegment = 0.0f;  // capsule: half the distance between the cap centres
    int axis = 1;              // capsule
    Vec3 scale = Vec3::one();  // mesh: the object's lossy scale, each factor at least kMinExtent
    Vec3 axes[3] = {Vec3::right(), Vec3::up(), Vec3::forward()};  // the rotated X, Y and Z, kept for speed

    // Unit direction of a capsule's segment.
    Vec3 segmentDirection() const { return axes[axis]; }
    // A world direction in the shape's own axes (rotation only).
    Vec3 toLocal(Vec3 v) const {
        return {Vec3::dot(v, axes[0]), Vec3::dot(v, axes[1]), Vec3::dot(v, axes[2])};
    }
    bool isFinite() const;
};

WorldShape placeShape(const ShapeDesc& desc, const Transform& transform);

// Exact for spheres, boxes and capsules; meshes need their vertex bounds (meshBounds).
Bounds primitiveBounds(const WorldShape& shape);
Bounds meshBounds(const WorldShape& shape, const Bounds& localBounds);

// A ray (unit direction) against a sphere, box or capsule: the entry distance within maxDistance and the
// outward normal there. A ray starting strictly inside misses; one starting on the surface hits at 0.
bool raycastPrimitive(const WorldShape& shape, Vec3 origin, Vec3 direction, float maxDistance,
                      float& distance, Vec3& normal);

// Touching counts.
bool sphereTouchesPrimitive(const WorldShape& shape, Vec3 center, float radius);

// Ray (unit direction) against one triangle; back faces (seen from behind the clockwise front) miss.
bool raycastTriangle(Vec3 origin, Vec3 direction, Vec3 a, Vec3 b, Vec3 c, float maxDistance, float& distance);
float sqrDistancePointTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c);
float sqrDistancePointSegment(Vec3 p, Vec3 a, Vec3 b);

// A mesh with only well-formed triangles: finite vertices, indices in range, non-zero area.
struct CleanMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
    Bounds localBounds;
    int droppedTriangles = 0;
};
// Logs one warning naming `owner` when anything was left out.
CleanMesh cleanMesh(const CollisionMesh& mesh, const std::string& owner);

}  // namespace platform::detail
