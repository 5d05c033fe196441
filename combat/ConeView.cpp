/*
 * Draws a flat disc by rebuilding one mesh every frame around centerTransform. The rim is laid out
 * in world space and converted to local space, so the disc keeps its radius and heading however
 * this object is turned or scaled. RefreshMesh clears the mesh, has FillDisc refill it and hands
 * it to the mesh filter.
 */
#include "combat/ConeView.h"

#include <string>
#include <utility>
#include <vector>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Kivo {

void ConeView::onCreate() {
    meshFilter = getComponent<platform::MeshFilter>();
    mesh = platform::Mesh::create("Cone View");
    const std::string name = object().name();
    if (!meshFilter) {
        platform::log::warning("[ConeView] " + name + " has no mesh filter; the disc is not drawn.");
    }
    if (segements < 1) {
        platform::log::warning("[ConeView] " + name + " needs at least one segment; the disc stays empty.");
    }
}

void ConeView::onFrame() {
    // FillDisc reads centerTransform without a check of its own, so this guard has to stay.
    if (centerTransform) RefreshMesh();
}

void ConeView::RefreshMesh() {
    // Cleared even when there are no segments, which leaves an empty mesh and not the last disc.
    mesh->clear();
    if (segements >= 1) FillDisc(static_cast<std::uint32_t>(segements));
    if (meshFilter) meshFilter->setMesh(mesh);
}

// Rim vertex i lies at 360 / count * i degrees around the centre, starting straight ahead (+Z).
void ConeView::FillDisc(std::uint32_t count) {
    const platform::Vec3 center = centerTransform->position();
    std::vector<platform::Vec3> vertices;
    vertices.reserve(count + 1);
    for (std::uint32_t i = 0; i < count; ++i) {
        // With count 4 the turns are 0, 90, 180 and 270 degrees; 360 is left out because it would
        // repeat vertex 0.
        const float turn = 360.0f / static_cast<float>(count) * static_cast<float>(i);
        const platform::Vec3 rim = center + platform::Quat::angleAxis(turn, platform::Vec3::up()) *
                                                platform::Vec3::forward() * radius;
        vertices.push_back(transform().inverseTransformPoint(rim));
    }
    // The hub goes in last, at this object's own origin, so its index is count.
    vertices.push_back(platform::Vec3::zero());
    // The first coordinate runs from 0 at the hub to 1 at the rim, so a material can shade by
    // distance from the middle.
    std::vector<platform::Vec2> uv(count, platform::Vec2(1.0f, 0.0f));
    uv.emplace_back(0.0f, 0.0f);
    std::vector<std::uint32_t> triangles;
    triangles.reserve(count * 3);
    // The modulo closes the ring: count 4 gives (0, 1, 4), (1, 2, 4), (2, 3, 4) and (3, 0, 4). A
    // count of 1 gives (0, 0, 1), which has no area.
    for (std::uint32_t k = 0; k < count; ++k) triangles.insert(triangles.end(), {k, (k + 1) % count, count});
    mesh->setVertices(std::move(vertices));
    mesh->setTriangles(std::move(triangles));
    // Normals and texture coordinates need one entry per vertex, hence the extra one for the hub.
    mesh->setNormals(std::vector<platform::Vec3>(count + 1, platform::Vec3::up()));
    mesh->setUv(std::move(uv));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ConeView, "ConeView") {
    type.field("segements", &Kivo::ConeView::segements);
    type.field("radius", &Kivo::ConeView::radius);
    type.field("centerTransform", &Kivo::ConeView::centerTransform);
}
