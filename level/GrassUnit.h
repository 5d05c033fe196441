#pragma once
// One tuft of grass in a 0.1 cell of a leaf block: a shape drawn by chance from the level's unit skins,
// moved to the cell with a small random offset, and tinted through uv2 by the noise value of its place.
// The shapes are shared; a tuft keeps only where it stands and its noise value, and its vertices are the
// shape's moved there.

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Vec2.h"
#include "platform/math/Vec3.h"

namespace platform {
class Material;
}

namespace Kivo {

class GrassUnit {
public:
    // A tuft shape, copied from a unit skin's mesh, with its cumulative normalised weight.
    struct MeshData {
        std::vector<platform::Vec3> vertices;
        std::vector<platform::Vec2> uv;
        std::vector<platform::Vec3> normals;
        std::vector<std::uint32_t> triangles;
        float chance = 0;
    };

    // The level's tuft shapes, one per unit skin, and the grass material of its skin.
    static inline std::vector<MeshData> meshes;
    static inline std::shared_ptr<platform::Material> material;

    // The shape whose cumulative chance first reaches v; the last one when none does.
    static const MeshData* PickMesh(float v);
    // A noise grid coordinate (x / 0.05 + 32 for a column, the same of z for a row) cut towards zero and
    // wrapped into 0..63.
    static int NoiseIndex(float gridValue);
    // The noise table's value at the field position (x, z).
    static float NoiseAt(float x, float z);

    // A tuft at the centre (x, y, z) of cell `intPos` (column, row). Needs at least one shape in meshes.
    GrassUnit(platform::Vec3 position, std::array<std::int32_t, 2> intPos);

    int VertexCount() const { return static_cast<int>(mesh->vertices.size()); }
    int IndexCount() const { return static_cast<int>(mesh->triangles.size()); }
    // The shape's vertex i where the tuft stands.
    platform::Vec3 Vertex(std::size_t i) const { return mesh->vertices[i] + origin; }

    platform::Vec3 position;  // cell centre
    std::array<std::int32_t, 2> intPos;
    const MeshData* mesh;
    platform::Vec3 origin;  // where the shape's origin goes: the cell centre on the ground, jittered
    platform::Vec2 uv2;     // (n, n) for every vertex, n the noise value of the cell
};

}  // namespace Kivo
