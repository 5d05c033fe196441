#pragma once
// Draws one grass quadrant (3.2 by 3.2) as a single mesh of its remaining tufts. The mesh is rebuilt only
// when the quadrant changed, at the exact size the quadrant's counts give. A running squad changes a few
// quadrants every frame, so the buffers and two meshes are kept and refilled: a rebuild hands its buffers
// to the mesh not on show and swaps that in, as a new mesh would be, and makes a new one only while someone
// else holds it.

#include <array>
#include <cstdint>
#include <list>
#include <memory>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Mesh;
class MeshFilter;
class MeshRenderer;
}  // namespace platform

namespace Kivo {

class GrassBlock;
class GrassUnit;

class GrassRenderer : public platform::Behaviour {
public:
    // Binds the quadrant and gives the renderer the level's grass material.
    void Init(GrassBlock& grassBlock);
    // Rebuilds the mesh when the quadrant is outdated; a quadrant with nothing left shows no mesh.
    void UpdateMesh();
    // Appends the tufts to the buffers being filled.
    void AddGrass(const std::list<GrassUnit>& units);

    GrassBlock* Logic() const { return logic; }

    // Editor-set.
    platform::Ref<platform::MeshRenderer> meshRenderer;
    platform::Ref<platform::MeshFilter> meshFilter;

private:
    void Fill();
    // The kept mesh that is not on show, given the buffers in exchange for its old arrays.
    std::shared_ptr<platform::Mesh> Refill();

    GrassBlock* logic = nullptr;
    std::vector<platform::Vec3> _vertices;
    std::vector<platform::Vec2> _uv;
    std::vector<platform::Vec2> _uv2;
    std::vector<platform::Vec3> _normals;
    std::vector<std::uint32_t> _indices;
    std::uint32_t _vertexCounter = 0;
    std::size_t _indexCounter = 0;
    std::array<std::shared_ptr<platform::Mesh>, 2> meshes;
    std::size_t nextMesh = 0;
};

}  // namespace Kivo
