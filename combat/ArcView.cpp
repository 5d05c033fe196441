#include "combat/ArcView.h"

#include <cmath>
#include <string>
#include <utility>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/math/Scalar.h"
#include "platform/math/Vec2.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Kivo {

namespace {

constexpr int kBabyLayer = 10;
constexpr int kCorpseLayer = 23;
// The sight rays leave the ground at this height and climb by as much per unit of distance, so a low
// obstacle close to the guard hides what lies behind it while one further off does not.
constexpr float kSightHeight = 0.05f;

// The angle of fan ray i, from the sector's left edge, relative to the middle.
float FanAngle(float angle, std::int32_t n, std::int32_t i) {
    return angle / static_cast<float>(n) * static_cast<float>(i) - angle / 2.0f;
}

}  // namespace

platform::Object* ArcView::InSideByRay() const {
    if (n <= 0) return nullptr;
    platform::Vec3 forward = transform().forward();
    forward.y = kSightHeight;
    const platform::Vec3 position = transform().position();
    const platform::Vec3 origin(position.x, kSightHeight, position.z);
    for (std::int32_t i = 0; i < n; ++i) {
        const platform::Vec3 direction =
            platform::Quat::angleAxis(FanAngle(angle, n, i), platform::Vec3::up()) * forward;
        platform::RaycastHit hit;
        if (!platform::Physics::raycast(origin, direction, hit, radius, hitLayer)) continue;
        platform::Object& seen = hit.collider->object();
        if (seen.layer() == kBabyLayer || seen.layer() == kCorpseLayer) return &seen;
    }
    return nullptr;
}

void ArcView::SetColorState(bool active) {
    if (!viewRender) return;
    if (auto material = viewRender->material()) material->setColor(active ? activeColor : normalColor);
}

void ArcView::SetData(float radius, float angle) {
    this->radius = radius;
    this->angle = angle;
    if (!meshFilter) meshFilter = getComponent<platform::MeshFilter>();
    if (!meshFilter) {
        platform::log::error("[ArcView] " + object().name() + " has no mesh filter for its fixed sector.");
        return;
    }
    meshFilter->setMesh(GetMesh());
}

// A cone without viewRender (the spear protector's) simply draws nothing.
void ArcView::onStart() {
    if (!viewRender) return;
    viewFilter = viewRender->getComponent<platform::MeshFilter>();
    if (!viewFilter) {
        platform::log::warning("[ArcView] " + object().name() +
                               ": viewRender has no mesh filter; the cone is not drawn.");
        return;
    }
    if (n <= 0 || radius <= 0.0f) {
        platform::log::warning("[ArcView] " + object().name() +
                               " needs n > 0 and radius > 0; its sector is drawn empty.");
    }
    viewMesh = platform::Mesh::create("View Mesh");
    viewFilter->setMesh(viewMesh);
}

void ArcView::onEnable() {
    if (viewRender) viewRender->setEnabled(true);
}

void ArcView::onDisable() {
    if (viewRender) viewRender->setEnabled(false);
}

void ArcView::onLateFrame() {
    if (notRender || !viewMesh || !viewFilter) return;
    DrawFieldOfView();
}

void ArcView::DrawFieldOfView() {
    viewPoints.clear();
    uvViews.clear();
    if (n > 0 && radius > 0.0f) {
        const float step = angle / static_cast<float>(n);
        const float start = transform().eulerAngles().y - angle / 2.0f;
        ViewCastInfo previous;
        for (std::int32_t i = 0; i <= n; ++i) {
            const ViewCastInfo cast = ViewCast(start + step * static_cast<float>(i));
            // The last ray is never searched for an edge.
            if (i > 0 && i < n && IsEdge(previous, cast)) {
                const EdgeInfo edge = FindEdge(previous, cast);
                AddEdgePoint(edge.pointA);
                AddEdgePoint(edge.pointB);
            }
            AddOutlinePoint(cast.position, cast.distance / radius);
            previous = cast;
        }
    }
    BuildViewMesh();
}

bool ArcView::IsEdge(const ViewCastInfo& previous, const ViewCastInfo& current) const {
    if (previous.hit != current.hit) return true;
    return previous.hit && std::abs(previous.distance - current.distance) > edgeDstAccpect;
}

// A side the edge search never set is still zero and is left out.
void ArcView::AddEdgePoint(platform::Vec3 point) {
    if (point == platform::Vec3::zero()) return;
    AddOutlinePoint(point, platform::Vec3::distance(point, transform().position()) / radius);
}

void ArcView::AddOutlinePoint(platform::Vec3 point, float uv) {
    viewPoints.push_back(point);
    uvViews.push_back(uv);
}

// The mesh's arrays are refilled in place. A smaller outline drops its extra triangles before its
// vertices go, a bigger one adds its vertices before the triangles that use them, so the mesh never holds
// triangles beyond its vertices.
void ArcView::BuildViewMesh() {
    const std::size_t count = viewPoints.size() + 1;
    meshVertices.clear();
    meshUv.clear();
    meshVertices.push_back(platform::Vec3::zero());
    meshUv.emplace_back(0.0f, 0.0f);
    for (std::size_t k = 0; k < viewPoints.size(); ++k) {
        meshVertices.push_back(transform().inverseTransformPoint(viewPoints[k]));
        meshUv.emplace_back(uvViews[k], 0.0f);
    }
    meshTriangles.clear();
    for (std::uint32_t k = 0; k + 2 < count; ++k) meshTriangles.insert(meshTriangles.end(), {0u, k + 1, k + 2});
    const bool shrinking = count < static_cast<std::size_t>(viewMesh->vertexCount());
    if (shrinking) viewMesh->assignTriangles(meshTriangles);
    viewMesh->assignVertices(meshVertices);
    if (!shrinking) viewMesh->assignTriangles(meshTriangles);
    viewMesh->assignUv(meshUv);
    viewMesh->recalculateNormals();
    viewFilter->setMesh(viewMesh);
}

ArcView::ViewCastInfo ArcView::ViewCast(float globalAngle) const {
    const float radians = globalAngle * platform::mathf::kDeg2Rad;
    const platform::Vec3 direction(std::sin(radians), 0.0f, std::cos(radians));
    const platform::Vec3 position = transform().position();
    platform::RaycastHit hit;
    if (platform::Physics::raycast(position, direction, hit, radius, wallLayer)) {
        return {true, hit.point, hit.distance, globalAngle};
    }
    return {false, position + direction * radius, radius, globalAngle};
}

// The distance test compares the two rays the search started from, not the probe, so when they differ by
// more than edgeDstAccpect every step counts as past the edge: only pointB is found, at the probe nearest
// `min`. The drawn outline has always looked that way, so it stays.
ArcView::EdgeInfo ArcView::FindEdge(const ViewCastInfo& min, const ViewCastInfo& max) const {
    float lower = min.angle;
    float upper = max.angle;
    EdgeInfo edge;
    const bool distanceJump = std::abs(min.distance - max.distance) > edgeDstAccpect;
    for (int step = 0; step < smothCount; ++step) {
        const float middle = (lower + upper) / 2.0f;
        const ViewCastInfo probe = ViewCast(middle);
        if (probe.hit != min.hit || distanceJump) {
            upper = middle;
            edge.pointB = probe.position;
        } else {
            lower = middle;
            edge.pointA = probe.position;
        }
    }
    return edge;
}

// Vertices 0 to n run along the arc from the left edge, vertex n + 1 is the origin. The radius is given in
// world units, so the object's own scale is taken out again.
std::shared_ptr<platform::Mesh> ArcView::GetMesh() const {
    auto mesh = platform::Mesh::create("Arc Mesh");
    const float scaleX = transform().lossyScale().x;
    if (n <= 0 || scaleX == 0.0f) {
        platform::log::error("[ArcView] " + object().name() +
                             " cannot make its fixed sector with n <= 0 or a zero x scale; it stays empty.");
        return mesh;
    }
    const float length = radius / scaleX;
    const auto count = static_cast<std::size_t>(n) + 2;
    std::vector<platform::Vec3> vertices;
    vertices.reserve(count);
    for (std::int32_t i = 0; i <= n; ++i) {
        const platform::Quat turn = platform::Quat::angleAxis(FanAngle(angle, n, i), platform::Vec3::up());
        vertices.push_back(turn * platform::Vec3::forward() * length);
    }
    vertices.push_back(platform::Vec3::zero());
    std::vector<std::uint32_t> triangles;
    triangles.reserve(static_cast<std::size_t>(n) * 3);
    const auto origin = static_cast<std::uint32_t>(n) + 1;
    for (std::uint32_t i = 0; i < static_cast<std::uint32_t>(n); ++i) {
        triangles.insert(triangles.end(), {i, i + 1, origin});
    }
    mesh->setVertices(std::move(vertices));
    mesh->setNormals(std::vector<platform::Vec3>(count, platform::Vec3::up()));
    mesh->setTriangles(std::move(triangles));
    return mesh;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ArcView, "ArcView") {
    type.field("radius", &Kivo::ArcView::radius);
    type.field("n", &Kivo::ArcView::n);
    type.field("angle", &Kivo::ArcView::angle);
    type.field("viewRender", &Kivo::ArcView::viewRender);
    type.field("wallLayer", &Kivo::ArcView::wallLayer);
    type.field("hitLayer", &Kivo::ArcView::hitLayer);
    type.field("normalColor", &Kivo::ArcView::normalColor);
    type.field("activeColor", &Kivo::ArcView::activeColor);
    type.field("notRender", &Kivo::ArcView::notRender);
    type.field("edgeDstAccpect", &Kivo::ArcView::edgeDstAccpect);
    type.field("meshFilter", &Kivo::ArcView::meshFilter);
}
