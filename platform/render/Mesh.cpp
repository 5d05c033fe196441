/*
 * Keeps a mesh's arrays consistent with each other while they are replaced by move (set), by copy
 * (assign) or by exchange (swap). Positions come first: per-vertex arrays and triangle indices are
 * checked against their count, and all three ways of replacing them end in verticesChanged, which
 * drops what no longer fits and refreshes the bounds. Refused assign and swap calls go through the
 * set path, so they log the same errors. Code at the end registers the content loader and the
 * built-in shapes.
 */
#include "platform/render/Mesh.h"

#include <algorithm>
#include <utility>

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/Primitives.h"
#include "platform/render/RenderFiles.h"

namespace platform {

Mesh::Mesh(std::string name) : name_(std::move(name)) {}

std::shared_ptr<Mesh> Mesh::create(std::string name) {
    return std::make_shared<Mesh>(std::move(name));
}

// The copy's version starts at 1. Copying a copy extends the name again: "Rock" becomes "Rock
// Instance", then "Rock Instance Instance".
std::shared_ptr<Mesh> Mesh::copyOf(const Mesh& other) {
    auto copy = std::make_shared<Mesh>(other.name_ + " Instance");
    copy->vertices_ = other.vertices_;
    copy->uv_ = other.uv_;
    copy->uv2_ = other.uv2_;
    copy->normals_ = other.normals_;
    copy->colors_ = other.colors_;
    copy->subMeshes_ = other.subMeshes_;
    copy->bounds_ = other.bounds_;
    return copy;
}

void Mesh::setVertices(std::vector<Vec3> vertices) {
    // The old count must be read before the move, since verticesChanged compares it with the new
    // one.
    const std::size_t oldCount = vertices_.size();
    vertices_ = std::move(vertices);
    verticesChanged(oldCount);
}

void Mesh::assignVertices(std::span<const Vec3> vertices) {
    const std::size_t oldCount = vertices_.size();
    vertices_.assign(vertices.begin(), vertices.end());
    verticesChanged(oldCount);
}

void Mesh::verticesChanged(std::size_t oldCount) {
    const std::size_t n = vertices_.size();
    // Going from 4 to 6 vertices clears a 4-entry uv. With an equal count the arrays are kept, so
    // new positions carry the old uv and normals until those are set again.
    if (n != oldCount) {
        // Arrays matched to the old vertices cannot describe the new ones.
        auto dropIfStale = [&](auto& a) {
            if (!a.empty() && a.size() != n) a.clear();
        };
        dropIfStale(uv_);
        dropIfStale(uv2_);
        dropIfStale(normals_);
        dropIfStale(colors_);
    }
    for (auto& tris : subMeshes_) {
        if (std::any_of(tris.begin(), tris.end(), [n](std::uint32_t i) { return i >= n; })) {
            log::error("Mesh \"" + name_ + "\": triangles reference vertices beyond the new " +
                       std::to_string(n) + "; triangles dropped");
            // One bad index empties every sub-mesh, not just the one holding it, and the error is
            // logged once. The sub-mesh count stays.
            for (auto& t : subMeshes_) t.clear();
            break;
        }
    }
    recalculateBounds();
    ++version_;
}

template <class T>
bool Mesh::perVertex(std::vector<T>& into, std::vector<T>& from, const char* what) {
    // An empty array passes and clears the stored one. Positions must be set first: 4 uv entries
    // on a mesh that still has 0 vertices are refused. A refused array is not moved from, which
    // swapPerVertex relies on.
    if (!from.empty() && from.size() != vertices_.size()) {
        log::error("Mesh \"" + name_ + "\": " + what + " has " + std::to_string(from.size()) +
                   " entries for " + std::to_string(vertices_.size()) + " vertices; ignored");
        return false;
    }
    into = std::move(from);
    ++version_;
    return true;
}

void Mesh::setUv(std::vector<Vec2> uv) {
    perVertex(uv_, uv, "uv");
}
void Mesh::setUv2(std::vector<Vec2> uv2) {
    perVertex(uv2_, uv2, "uv2");
}
void Mesh::setNormals(std::vector<Vec3> normals) {
    perVertex(normals_, normals, "normals");
}
void Mesh::setColors(std::vector<Color> colors) {
    perVertex(colors_, colors, "colors");
}

void Mesh::setSubMeshCount(int count) {
    // The floor of 1 keeps subMeshes_.front() valid in reserve; a count of 0 or -3 gives 1.
    subMeshes_.resize(static_cast<std::size_t>(std::max(count, 1)));
    ++version_;
}

const std::vector<std::uint32_t>& Mesh::triangles(int subMesh) const {
    // Static, so the reference returned for a bad sub-mesh outlives the call.
    static const std::vector<std::uint32_t> kNone;
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        log::error("Mesh \"" + name_ + "\" has no sub-mesh " + std::to_string(subMesh));
        return kNone;
    }
    return subMeshes_[static_cast<std::size_t>(subMesh)];
}

void Mesh::setTriangles(std::vector<std::uint32_t> indices, int subMesh) {
    if (subMesh < 0 || subMesh >= subMeshCount()) {
        log::error("Mesh \"" + name_ + "\" has no sub-mesh " + std::to_string(subMesh) +
                   "; triangles ignored");
        return;
    }
    // An empty list passes, since 0 % 3 is 0, and so empties the sub-mesh.
    if (indices.size() % 3 != 0) {
        log::error("Mesh \"" + name_ + "\": " + std::to_string(indices.size()) +
                   " triangle indices are not a multiple of 3; ignored");
        return;
    }
    const std::size_t n = vertices_.size();
    // Indices are unsigned, so only the upper bound needs a test: with 4 vertices, index 3 passes
    // and 4 is refused.
    if (std::any_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; })) {
        log::error("Mesh \"" + name_ + "\": triangles reference vertices beyond " + std::to_string(n) +
                   "; ignored");
        return;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)] = std::move(indices);
    ++version_;
}

template <class T>
void Mesh::assignPerVertex(std::vector<T>& into, std::span<const T> from, const char* what) {
    if (!from.empty() && from.size() != vertices_.size()) {
        // The temporary copy is made only on the refused path; perVertex finds the same length
        // mismatch, logs it and leaves the stored array alone.
        std::vector<T> refused(from.begin(), from.end());
        perVertex(into, refused, what);  // refused, with the setter's error
        return;
    }
    into.assign(from.begin(), from.end());
    ++version_;
}

void Mesh::assignUv(std::span<const Vec2> uv) {
    assignPerVertex(uv_, uv, "uv");
}
void Mesh::assignUv2(std::span<const Vec2> uv2) {
    assignPerVertex(uv2_, uv2, "uv2");
}
void Mesh::assignNormals(std::span<const Vec3> normals) {
    assignPerVertex(normals_, normals, "normals");
}

// Must accept and refuse exactly what setTriangles does. assignTriangles and swapTriangles call
// that setter only for its error, so a list refused here but accepted there would be stored
// instead of reported.
bool Mesh::validTriangles(std::span<const std::uint32_t> indices, int subMesh) const {
    const std::size_t n = vertices_.size();
    return subMesh >= 0 && subMesh < subMeshCount() && indices.size() % 3 == 0 &&
           std::none_of(indices.begin(), indices.end(), [n](std::uint32_t i) { return i >= n; });
}

void Mesh::assignTriangles(std::span<const std::uint32_t> indices, int subMesh) {
    if (!validTriangles(indices, subMesh)) {
        setTriangles(std::vector<std::uint32_t>(indices.begin(), indices.end()), subMesh);  // refused, with its error
        return;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)].assign(indices.begin(), indices.end());
    ++version_;
}

// The caller gets the previous positions back, so the buffer must be overwritten or cleared before
// its next use. Swap positions before the per-vertex arrays, whose lengths are checked against the
// new count.
void Mesh::swapVertices(std::vector<Vec3>& vertices) {
    const std::size_t oldCount = vertices_.size();
    vertices_.swap(vertices);
    verticesChanged(oldCount);
}

template <class T>
void Mesh::swapPerVertex(std::vector<T>& into, std::vector<T>& from, const char* what) {
    if (!from.empty() && from.size() != vertices_.size()) {
        perVertex(into, from, what);  // refused, with the setter's error
        return;
    }
    into.swap(from);
    ++version_;
}

void Mesh::swapUv(std::vector<Vec2>& uv) {
    swapPerVertex(uv_, uv, "uv");
}
void Mesh::swapUv2(std::vector<Vec2>& uv2) {
    swapPerVertex(uv2_, uv2, "uv2");
}
void Mesh::swapNormals(std::vector<Vec3>& normals) {
    swapPerVertex(normals_, normals, "normals");
}

void Mesh::swapTriangles(std::vector<std::uint32_t>& indices, int subMesh) {
    if (!validTriangles(indices, subMesh)) {
        setTriangles(indices, subMesh);  // refused, with its error
        return;
    }
    subMeshes_[static_cast<std::size_t>(subMesh)].swap(indices);
    ++version_;
}

void Mesh::reserve(std::size_t vertices, std::size_t indices) {
    vertices_.reserve(vertices);
    subMeshes_.front().reserve(indices);
}

// Indices are joined as they stand, with no offset, because all sub-meshes index the one vertex
// array.
std::vector<std::uint32_t> Mesh::allTriangles() const {
    std::vector<std::uint32_t> all;
    all.reserve(static_cast<std::size_t>(triangleIndexCount()));
    for (const auto& t : subMeshes_) all.insert(all.end(), t.begin(), t.end());
    return all;
}

int Mesh::triangleIndexCount() const {
    std::size_t n = 0;
    for (const auto& t : subMeshes_) n += t.size();
    return static_cast<int>(n);
}

// Each face adds a cross product whose length is twice the triangle's area, so larger faces pull a
// shared normal harder. Corners (0,0,0), (0,1,0), (1,0,0) add (0,0,-1) to each of their three
// vertices. Normals set earlier are replaced.
void Mesh::recalculateNormals() {
    // The old normals' storage is reused, so a mesh rebuilt every frame does not allocate here.
    std::vector<Vec3> sums = std::exchange(normals_, {});
    sums.assign(vertices_.size(), Vec3{});
    for (const auto& tris : subMeshes_) {
        for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
            const Vec3 a = vertices_[tris[i]];
            const Vec3 b = vertices_[tris[i + 1]];
            const Vec3 c = vertices_[tris[i + 2]];
            // Clockwise corners face the viewer, and in a left-handed space that is cross(b - a, c - a).
            const Vec3 face = Vec3::cross(b - a, c - a);
            for (std::size_t k = 0; k < 3; ++k) sums[tris[i + k]] += face;
        }
    }
    for (Vec3& s : sums) s = s.normalized();
    normals_ = std::move(sums);
    ++version_;
}

void Mesh::recalculateBounds() {
    if (vertices_.empty()) {
        bounds_ = Bounds();
        return;
    }
    // Component by component in the loop itself: run-time meshes (a grass quadrant holds thousands of
    // vertices) are rebuilt often, and this pass is most of what setting their vertices costs.
    Vec3 lo = vertices_.front();
    // Both ends start from a real vertex, not from zero; otherwise a mesh spanning x 5 to 7 would
    // get a box from 0 to 7.
    Vec3 hi = lo;
    for (const Vec3& v : vertices_) {
        lo.x = std::min(lo.x, v.x);
        lo.y = std::min(lo.y, v.y);
        lo.z = std::min(lo.z, v.z);
        hi.x = std::max(hi.x, v.x);
        hi.y = std::max(hi.y, v.y);
        hi.z = std::max(hi.z, v.z);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::clear() {
    vertices_.clear();
    uv_.clear();
    uv2_.clear();
    normals_.clear();
    colors_.clear();
    subMeshes_.assign(1, {});
    bounds_ = Bounds();
    ++version_;
}

namespace {

const bool kRegistered = [] {
    Resources::registerKind<Mesh>("mesh", ".mesh.json",
                                  [](const ResourceFile& file) -> std::shared_ptr<Mesh> {
                                      auto j = readContentFile(file.file, file.displayName);
                                      return j ? parseMeshJson(*j, file.displayName) : nullptr;
                                  });
    const std::pair<const char*, std::shared_ptr<Mesh> (*)()> kShapes[] = {
        {"Builtin/Cube", primitives::cube},         {"Builtin/Quad", primitives::quad},
        {"Builtin/Plane", primitives::plane},       {"Builtin/Sphere", primitives::sphere},
        {"Builtin/Cylinder", primitives::cylinder}, {"Builtin/Capsule", primitives::capsule},
    };
    // Hands over the function that makes the shape, not a finished mesh.
    for (const auto& [path, make] : kShapes) Resources::registerBuiltin<Mesh>(path, make);
    return true;
}();

}  // namespace

}  // namespace platform
