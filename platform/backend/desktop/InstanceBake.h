#pragma once
// The instances of one instanced draw of a small mesh, moved into world space on the CPU as one run of
// vertices. Mesa's software renderer runs its whole vertex pipeline once per instance, which for a tuft or
// a crate of a few dozen vertices costs many times what the vertices themselves do; baked, a batch of a
// thousand tufts is one plain draw. A bake is kept from frame to frame and only the instances whose model
// matrix or tint changed are baked again, so a level's still scenery is sent to the GPU once.
//
// No GL call here: the renderer uploads what update() reports as changed.

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "platform/backend/desktop/GpuTypes.h"

namespace platform::desktop {

// A mesh vertex in world space with its instance's tint (read where the instance tint is, at Tint).
struct BakedVertex {
    GpuVertex vertex;
    float tint[4];
};

// The mesh a bake reads: its vertices and one sub-mesh's triangles. `generation` names one upload of
// it, so a changed or replaced mesh is never mistaken for the one baked before.
struct BakeSource {
    std::span<const GpuVertex> vertices;
    std::span<const std::uint32_t> triangles;
    std::uint64_t generation = 0;
};

class InstanceBake {
public:
    // Meshes up to this size are worth baking; above it the per-instance cost is small beside the vertices'.
    static constexpr std::size_t kMaxVertices = 256;

    struct Change {
        std::size_t firstVertex = 0;  // the vertices [firstVertex, firstVertex + vertexCount) are new
        std::size_t vertexCount = 0;
        bool indicesGrew = false;  // indices() is longer than before (its start is unchanged)
    };

    // Brings the bake up to date with these instances of the source.
    Change update(const BakeSource& source, std::span<const GpuInstance> instances);

    const std::vector<BakedVertex>& vertices() const { return vertices_; }
    // Enough for at least the instances of the last update, each instance's after the one before.
    const std::vector<std::uint32_t>& indices() const { return indices_; }
    // Indices the last update's instances draw.
    std::size_t indexCount() const { return instances_.size() * trianglesPerInstance_; }

private:
    void bake(const BakeSource& source, std::size_t instance);
    void growIndices(const BakeSource& source, std::size_t instances);

    std::uint64_t generation_ = 0;
    std::size_t verticesPerInstance_ = 0;
    std::size_t trianglesPerInstance_ = 0;
    std::vector<GpuInstance> instances_;
    std::vector<BakedVertex> vertices_;
    std::vector<std::uint32_t> indices_;
};

}  // namespace platform::desktop
