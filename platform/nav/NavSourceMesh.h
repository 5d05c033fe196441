#pragma once
// Walkable geometry for the navigation builder that is not drawn: triangles in the object's own frame, read
// with the object's world matrix when a build is asked for. (A render MeshFilter is a source by itself.)
//
// The version grows with every change of the triangles, so a build can tell an unchanged source by its
// identity, version, matrix and area alone, without reading the vertices again.

#include <cstdint>
#include <span>
#include <vector>

#include "platform/math/Bounds.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace platform {

class NavSourceMesh final : public Component {
public:
    NavSourceMesh();

    // Three indices per triangle. Indices outside the vertices or a count that is not a multiple of three
    // make the mesh empty (an error line): a half-valid mesh would walk somewhere nobody intended.
    void setMesh(std::vector<Vec3> vertices, std::vector<int> indices);
    void clear();

    const std::vector<Vec3>& vertices() const { return vertices_; }
    const std::vector<int>& indices() const { return indices_; }
    int triangleCount() const { return static_cast<int>(indices_.size() / 3); }
    // In the object's frame; a zero box at the origin for an empty mesh.
    const Bounds& localBounds() const { return localBounds_; }

    // Unique to this component for the whole run, never reused.
    std::uint64_t sourceId() const { return sourceId_; }
    std::uint64_t version() const { return version_; }

private:
    std::vector<Vec3> vertices_;
    std::vector<int> indices_;
    Bounds localBounds_;
    std::uint64_t sourceId_;
    std::uint64_t version_ = 1;
};

}  // namespace platform
