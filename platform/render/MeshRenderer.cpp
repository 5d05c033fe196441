/*
 * Decides which mesh an object draws and when a filter must copy its mesh before handing it out.
 * Renderers ask drawnMesh, which reads the sibling filter's shared mesh and so never triggers the
 * copy that mesh() makes; bounds turns the drawn mesh's local box into a world box. The
 * registrations at the end expose the mesh fields to content.
 */
#include "platform/render/MeshRenderer.h"

#include "platform/assets/FieldCodec.h"

namespace platform {

void MeshFilter::setSharedMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    // Clearing the flag makes the next mesh() copy again, even if the filter owned its previous
    // mesh.
    owned_ = false;
}

std::shared_ptr<Mesh> MeshFilter::mesh() {
    if (mesh_ && !owned_) {
        mesh_ = Mesh::copyOf(*mesh_);
        owned_ = true;
    }
    return mesh_;
}

void MeshFilter::setMesh(std::shared_ptr<Mesh> mesh) {
    mesh_ = std::move(mesh);
    owned_ = mesh_ != nullptr;
}

std::shared_ptr<Mesh> MeshRenderer::drawnMesh() const {
    const MeshFilter* filter = getComponent<MeshFilter>();
    return filter ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    const auto mesh = drawnMesh();
    if (!mesh || mesh->vertexCount() == 0) return Renderer::bounds();
    // The local box's corners through the transform, boxed again in world space.
    const Bounds local = mesh->bounds();
    const Mat4& toWorld = transform().localToWorldMatrix();
    Bounds world(toWorld.multiplyPoint3x4(local.center), Vec3::zero());
    for (int corner = 0; corner < 8; ++corner) {
        // Bits 0, 1 and 2 pick the signs of x, y and z: corner 5 (binary 101) is +x, -y, +z.
        const Vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                        (corner & 4) ? 1.0f : -1.0f);
        world.encapsulate(toWorld.multiplyPoint3x4(local.center + Vec3::scale(local.extents, sign)));
    }
    return world;
}

std::shared_ptr<Mesh> SkinnedMeshRenderer::drawnMesh() const {
    return mesh_ ? mesh_ : MeshRenderer::drawnMesh();
}

void MeshFilter::describe(TypeBuilder<MeshFilter>& type) {
    type.field("mesh", &MeshFilter::mesh_);
}

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.inherits<MeshRenderer>();
    type.field("mesh", &SkinnedMeshRenderer::mesh_);
}

MEADOWRAID_TYPE(MeshFilter, "MeshFilter") {
    MeshFilter::describe(type);
}
MEADOWRAID_TYPE(MeshRenderer, "MeshRenderer") {
    type.inherits<Renderer>();
}
MEADOWRAID_TYPE(SkinnedMeshRenderer, "SkinnedMeshRenderer") {
    SkinnedMeshRenderer::describe(type);
}

}  // namespace platform
