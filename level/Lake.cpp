/*
 * Turns one outline into both the look of the water and its hit test. The points are offsets from
 * the path object: the mesh and the line take them as they are, while the hit test first converts
 * the asked position into such an offset. The mesh is built at creation, so a later change to the
 * path shows only after another UpdateMeshDisplay, whereas Contains asks the path on each call.
 */
#include "level/Lake.h"

#include <memory>
#include <utility>

#include "level/GamePath.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/geom/Triangulate.h"
#include "platform/object/Object.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Kivo {

namespace {

// The water texture spans a 15 by 15 square centred on the lake.
constexpr float kUvSpan = 15.0f;

}  // namespace

void Lake::onCreate() {
    UpdateMeshDisplay();
    platform::Vec3 p = transform().localPosition();
    p.y = 0.01f;
    transform().setLocalPosition(p);
}

bool Lake::Contains(platform::Vec3 position) const {
    if (!path) return false;
    // Only the path's position is taken off; its rotation and scale play no part in the test.
    return IsPointInPolygon(path->LocalPoints(), position - path->transform().position());
}

bool Lake::InSide(const platform::Transform& t) const {
    return Contains(t.position());
}

bool Lake::IsPointInPolygon(const std::vector<platform::Vec3>& polygon, platform::Vec3 point) {
    bool inside = false;
    const std::size_t n = polygon.size();
    // `j` trails `i` and starts at the last point, so the closing edge is tested too. An empty
    // polygon never enters the loop and gives false.
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
        const platform::Vec3& pi = polygon[i];
        const platform::Vec3& pj = polygon[j];
        // A level edge never straddles, so the division below cannot meet two equal z values.
        const bool straddles = (pi.z < point.z && point.z <= pj.z) || (pj.z < point.z && point.z <= pi.z);
        // Counts the edges crossed to the left of the point. In a square from (0, 0) to (4, 4),
        // the point (1, 2) passes only the edge at x 0 and is inside; (5, 2) passes both sides and
        // flips back to outside.
        if (straddles && point.x > pi.x + (point.z - pi.z) / (pj.z - pi.z) * (pj.x - pi.x)) inside = !inside;
    }
    return inside;
}

void Lake::UpdateMeshDisplay() {
    const std::vector<platform::Vec3> points = path ? path->LocalPoints() : std::vector<platform::Vec3>{};
    // Fewer than three points enclose no area.
    if (points.size() < 3) {
        if (meshFilter) meshFilter->setMesh(nullptr);
        return;
    }
    SetOutline(points);

    std::vector<platform::Vec2> outline;
    outline.reserve(points.size());
    for (const platform::Vec3& p : points) outline.emplace_back(p.x, p.z);
    // The indices refer to `outline`, so it, the vertices and the uv list must keep the same order
    // and length.
    const std::vector<int> triangles = platform::triangulate(outline);

    const platform::Vec3 l = transform().position();
    std::vector<platform::Vec2> uv;
    uv.reserve(points.size());
    for (const platform::Vec3& v : points) {
        // With the lake at x 0, a point at x -7.5 gets u 0 and one at 7.5 gets u 1.
        uv.emplace_back((v.x - (l.x - kUvSpan * 0.5f)) / kUvSpan, (v.z - (l.z - kUvSpan * 0.5f)) / kUvSpan);
    }
    auto mesh = platform::Mesh::create("Lake");
    mesh->setVertices(points);
    mesh->setUv(std::move(uv));
    mesh->setTriangles(std::vector<std::uint32_t>(triangles.begin(), triangles.end()));
    if (meshFilter) meshFilter->setMesh(mesh);
    if (blockFilter) blockFilter->setMesh(mesh);
}

// Starts at point 1, closes through point 0 and runs on over points 1 and 2, so the line's ends overlap
// and its corners join.
void Lake::SetOutline(const std::vector<platform::Vec3>& points) const {
    if (!lineRender) return;
    const std::size_t n = points.size();
    lineRender->setPositionCount(static_cast<int>(n + 2));
    // Four points give the order 1, 2, 3, 0, 1, 2. The remainder needs at least one point, which
    // the caller's test for three ensures.
    for (std::size_t i = 0; i < n + 2; ++i) lineRender->setPosition(static_cast<int>(i), points[(i + 1) % n]);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Lake, "Lake") {
    type.inherits<Kivo::BaseCarve>();
    type.field("path", &Kivo::Lake::path);
    type.field("meshFilter", &Kivo::Lake::meshFilter);
    type.field("blockFilter", &Kivo::Lake::blockFilter);
    type.field("lineRender", &Kivo::Lake::lineRender);
}
