#pragma once
// Meshes on objects: a MeshFilter holds the mesh, a MeshRenderer beside it draws sub-mesh i with material
// slot i. A SkinnedMeshRenderer draws its own mesh (bones are not modelled; it is drawn as a mesh renderer).
//
// A filter shares its mesh: a replaced mesh that nothing else holds is freed. mesh() gives the filter its
// own copy of a mesh that was set as shared (a loaded asset), once; setMesh() hands the filter a mesh it
// owns (run-time geometry), which mesh() then answers as it is.

#include <memory>

#include "platform/object/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/Renderer.h"

namespace platform {

template <class T>
class TypeBuilder;

class MeshFilter final : public Component {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<MeshFilter>& type);

    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh);
    // Copies a shared mesh into the filter's own on first access; null when there is no mesh.
    std::shared_ptr<Mesh> mesh();
    void setMesh(std::shared_ptr<Mesh> mesh);

private:
    std::shared_ptr<Mesh> mesh_;
    bool owned_ = false;
};

class MeshRenderer : public Renderer {
public:
    RenderKind kind() const override { return RenderKind::Mesh; }
    // The mesh drawn: the sibling filter's (null without one).
    virtual std::shared_ptr<Mesh> drawnMesh() const;
    Bounds bounds() const override;
};

class SkinnedMeshRenderer final : public MeshRenderer {
public:
    // The fields content sets (the component registry reads them).
    static void describe(TypeBuilder<SkinnedMeshRenderer>& type);

    RenderKind kind() const override { return RenderKind::SkinnedMesh; }
    std::shared_ptr<Mesh> sharedMesh() const { return mesh_; }
    void setSharedMesh(std::shared_ptr<Mesh> mesh) { mesh_ = std::move(mesh); }
    // Its own mesh, else a sibling filter's.
    std::shared_ptr<Mesh> drawnMesh() const override;

private:
    std::shared_ptr<Mesh> mesh_;
};

}  // namespace platform
