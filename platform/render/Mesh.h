#pragma once
// Geometry built at run time or loaded from content: positions, two texture-coordinate sets, normals,
// per-vertex colours and one or more sub-meshes of triangles (32-bit indices, so a grass quadrant may
// exceed 65 535 vertices). A triangle faces the viewer when its corners run clockwise as seen.
//
// Per-vertex arrays other than the positions are either empty or exactly one entry per vertex; a setter
// given another length logs an error and keeps the old array. Triangles must reference existing vertices
// and come in threes, else an error and no change. Shared by filters and renderers through shared_ptr: a
// mesh nobody holds any more is freed.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"

namespace platform {

class Mesh final : public RefTarget, public std::enable_shared_from_this<Mesh> {
public:
    static std::shared_ptr<Mesh> create(std::string name = {});
    // Every array and sub-mesh; named "<name> Instance".
    static std::shared_ptr<Mesh> copyOf(const Mesh& other);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    int vertexCount() const { return static_cast<int>(vertices_.size()); }
    const std::vector<Vec3>& vertices() const { return vertices_; }
    // With fewer vertices than the triangles use, the triangles are dropped with an error. Per-vertex
    // arrays of the old length are dropped too.
    void setVertices(std::vector<Vec3> vertices);
    const std::vector<Vec2>& uv() const { return uv_; }
    void setUv(std::vector<Vec2> uv);
    const std::vector<Vec2>& uv2() const { return uv2_; }
    void setUv2(std::vector<Vec2> uv2);
    const std::vector<Vec3>& normals() const { return normals_; }
    void setNormals(std::vector<Vec3> normals);
    const std::vector<Color>& colors() const { return colors_; }
    void setColors(std::vector<Color> colors);

    int subMeshCount() const { return static_cast<int>(subMeshes_.size()); }
    // Growing adds empty sub-meshes; shrinking drops the last ones. At least 1.
    void setSubMeshCount(int count);
    // Out-of-range sub-meshes log an error and read empty.
    const std::vector<std::uint32_t>& triangles(int subMesh = 0) const;
    void setTriangles(std::vector<std::uint32_t> indices, int subMesh = 0);
    // All sub-meshes' triangles, in order.
    std::vector<std::uint32_t> allTriangles() const;
    int triangleIndexCount() const;

    // The setters above for a mesh rebuilt every frame: the same checks and results, but the values are
    // copied into the mesh's own arrays, so once they are big enough a rebuild allocates nothing.
    void assignVertices(std::span<const Vec3> vertices);
    void assignUv(std::span<const Vec2> uv);
    void assignUv2(std::span<const Vec2> uv2);
    void assignNormals(std::span<const Vec3> normals);
    void assignTriangles(std::span<const std::uint32_t> indices, int subMesh = 0);
    // The setters above for a mesh refilled from buffers its owner keeps: the same checks and results, but
    // the arrays trade places with the caller's, who gets the old ones back, with their room, to fill next
    // time. A refused array is left with the caller.
    void swapVertices(std::vector<Vec3>& vertices);
    void swapUv(std::vector<Vec2>& uv);
    void swapUv2(std::vector<Vec2>& uv2);
    void swapNormals(std::vector<Vec3>& normals);
    void swapTriangles(std::vector<std::uint32_t>& indices, int subMesh = 0);
    // Room for the positions and the first sub-mesh's triangles of the largest refill to come, made once.
    void reserve(std::size_t vertices, std::size_t indices);

    // Area-weighted face normals summed per vertex (shared vertices are smoothed, split ones are not).
    void recalculateNormals();
    // Kept up to date by setVertices; empty (zero-size at the origin) without vertices.
    Bounds bounds() const { return bounds_; }
    // Drops every vertex array and every triangle; keeps the sub-mesh count at 1.
    void clear();

    // Bumps whenever anything changes, so a back-end knows when to re-upload.
    std::uint64_t version() const { return version_; }

    explicit Mesh(std::string name);

private:
    template <class T>
    bool perVertex(std::vector<T>& into, std::vector<T>& from, const char* what);
    template <class T>
    void assignPerVertex(std::vector<T>& into, std::span<const T> from, const char* what);
    template <class T>
    void swapPerVertex(std::vector<T>& into, std::vector<T>& from, const char* what);
    bool validTriangles(std::span<const std::uint32_t> indices, int subMesh) const;
    void recalculateBounds();
    // After the positions changed: stale per-vertex arrays and out-of-range triangles go.
    void verticesChanged(std::size_t oldCount);

    std::string name_;
    std::vector<Vec3> vertices_;
    std::vector<Vec2> uv_;
    std::vector<Vec2> uv2_;
    std::vector<Vec3> normals_;
    std::vector<Color> colors_;
    std::vector<std::vector<std::uint32_t>> subMeshes_{1};
    Bounds bounds_;
    std::uint64_t version_ = 1;
};

}  // namespace platform
