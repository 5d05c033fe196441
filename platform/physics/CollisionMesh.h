#pragma once
// Triangle data for a MeshCollider: three indices per triangle into the vertex list, in the collider's
// local space. Front faces run clockwise as the viewer sees them (a ground triangle facing up has
// cross(v1 - v0, v2 - v0).y > 0); rays pass through back faces, so a ray cast from inside a closed mesh
// does not hit it.

#include <vector>

#include "platform/math/Vec3.h"

namespace platform {

struct CollisionMesh {
    std::vector<Vec3> vertices;
    std::vector<int> indices;
};

}  // namespace platform
