#include "level/GrassRenderer.h"

#include <utility>

#include "level/GrassBlock.h"
#include "level/GrassUnit.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"

namespace Kivo {

void GrassRenderer::Init(GrassBlock& grassBlock) {
    logic = &grassBlock;
    if (meshRenderer) meshRenderer->setSharedMaterial(GrassUnit::material);
}

void GrassRenderer::UpdateMesh() {
    if (!logic || !logic->RendererOutdated()) return;
    logic->SetRendererOutdated(false);
    if (!meshFilter) return;
    if (logic->VertexCount() <= 0 || logic->IndexCount() <= 0) {
        meshFilter->setMesh(nullptr);
        return;
    }
    Fill();
    meshFilter->setMesh(Refill());
}

std::shared_ptr<platform::Mesh> GrassRenderer::Refill() {
    std::shared_ptr<platform::Mesh>& mesh = meshes[nextMesh];
    nextMesh = 1 - nextMesh;
    if (!mesh || mesh.use_count() > 1) mesh = platform::Mesh::create("Grass");
    // Triangles first: the old ones may reach beyond the new, smaller vertex count.
    mesh->assignTriangles({});
    mesh->swapVertices(_vertices);
    mesh->swapUv(_uv);
    mesh->swapUv2(_uv2);
    mesh->swapNormals(_normals);
    mesh->swapTriangles(_indices);
    return mesh;
}

// The buffers come back from the mesh filled two rebuilds ago, and the quadrant's counts only fall as the
// grass goes, so resizing never allocates; it clears only the per-vertex arrays that the mesh dropped when
// its vertex count changed.
void GrassRenderer::Fill() {
    const auto vertexCount = static_cast<std::size_t>(logic->VertexCount());
    _vertices.resize(vertexCount);
    _uv.resize(vertexCount);
    _uv2.resize(vertexCount);
    _normals.resize(vertexCount);
    _indices.resize(static_cast<std::size_t>(logic->IndexCount()));
    _vertexCounter = 0;
    _indexCounter = 0;
    logic->AddGrass(*this);
}

void GrassRenderer::AddGrass(const std::list<GrassUnit>& units) {
    for (const GrassUnit& unit : units) {
        const GrassUnit::MeshData& shape = *unit.mesh;
        for (std::uint32_t index : shape.triangles) _indices[_indexCounter++] = index + _vertexCounter;
        const std::size_t n = shape.vertices.size();
        for (std::size_t v = 0; v < n; ++v) {
            _vertices[_vertexCounter] = unit.Vertex(v);
            _uv[_vertexCounter] = shape.uv[v];
            _uv2[_vertexCounter] = unit.uv2;
            _normals[_vertexCounter] = shape.normals[v];
            ++_vertexCounter;
        }
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GrassRenderer, "GrassRenderer") {
    type.field("meshRenderer", &Kivo::GrassRenderer::meshRenderer);
    type.field("meshFilter", &Kivo::GrassRenderer::meshFilter);
}
