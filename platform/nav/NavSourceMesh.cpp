/*
 * Holds the triangles of a walkable source together with the identity and version by which a
 * change can be noticed. setMesh is the single way in: it checks the indices, takes over the lists
 * and recomputes the bounds.
 */
#include "platform/nav/NavSourceMesh.h"

#include <atomic>
#include <cmath>
#include <string>

#include "platform/log/Log.h"

namespace platform {
namespace {

std::uint64_t nextSourceId() {
    // Relaxed order is enough, because ids need only be distinct and guard no other data.
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

bool indicesFit(const std::vector<int>& indices, std::size_t vertexCount) {
    for (int i : indices) {
        if (i < 0 || static_cast<std::size_t>(i) >= vertexCount) return false;
    }
    return true;
}

}  // namespace

NavSourceMesh::NavSourceMesh() : sourceId_(nextSourceId()) {}

void NavSourceMesh::setMesh(std::vector<Vec3> vertices, std::vector<int> indices) {
    // Grows before the check, so a refused mesh also counts as a change.
    ++version_;
    if (indices.size() % 3 != 0 || !indicesFit(indices, vertices.size())) {
        log::error("NavSourceMesh: " + std::to_string(indices.size()) +
                   " indices do not make triangles over " + std::to_string(vertices.size()) +
                   " vertices; the mesh is left empty");
        vertices_.clear();
        indices_.clear();
        localBounds_ = {};
        return;
    }
    vertices_ = std::move(vertices);
    indices_ = std::move(indices);
    localBounds_ = {};
    // Non-finite vertices are dropped with their triangles when a build reads the mesh; the box ignores them
    // so that it still places the rest.
    bool first = true;
    for (const Vec3& v : vertices_) {
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z)) continue;
        // The first finite vertex starts the box; encapsulating it into the default box would pull
        // in the origin.
        if (first)
            localBounds_ = Bounds(v, Vec3::zero());
        else
            localBounds_.encapsulate(v);
        first = false;
    }
}

void NavSourceMesh::clear() {
    // Zero indices pass the check, so clearing logs no error.
    setMesh({}, {});
}

}  // namespace platform
