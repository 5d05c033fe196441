/*
 * Keeps each instance's world-space vertices between calls and redoes only those whose record
 * differs from the stored one. update() empties the lists when the source differs, then compares,
 * bakes and notes one dirty range before growIndices() extends the index list. bake() reads from
 * instances_ and writes into vertices_, so both must be sized and filled first.
 */
#include "platform/backend/desktop/InstanceBake.h"

#include <algorithm>
#include <cstring>

namespace platform::desktop {
namespace {

bool sameInstance(const GpuInstance& a, const GpuInstance& b) {
    return std::memcmp(&a, &b, sizeof(GpuInstance)) == 0;
}

// m is column-major; w is 1 for a point, 0 for a direction.
void transform(const float* m, const float (&in)[3], float w, float (&out)[3]) {
    for (int row = 0; row < 3; ++row)
        out[row] = m[row] * in[0] + m[4 + row] * in[1] + m[8 + row] * in[2] + m[12 + row] * w;
}

}  // namespace

InstanceBake::Change InstanceBake::update(const BakeSource& source, std::span<const GpuInstance> instances) {
    Change change;
    const bool sameSource = source.generation == generation_ &&
                            source.vertices.size() == verticesPerInstance_ &&
                            source.triangles.size() == trianglesPerInstance_;
    if (!sameSource) {
        generation_ = source.generation;
        verticesPerInstance_ = source.vertices.size();
        trianglesPerInstance_ = source.triangles.size();
        instances_.clear();
        indices_.clear();
    }
    // Zero after a source change, since the list was just cleared, so every instance is baked.
    const std::size_t kept = std::min(instances_.size(), instances.size());
    instances_.resize(instances.size());
    vertices_.resize(instances.size() * verticesPerInstance_);
    std::size_t first = instances.size();
    std::size_t last = 0;
    for (std::size_t i = 0; i < instances.size(); ++i) {
        if (i < kept && sameInstance(instances_[i], instances[i])) continue;
        instances_[i] = instances[i];
        bake(source, i);
        first = std::min(first, i);
        last = i + 1;
    }
    // One range spans the first to the last changed instance: at 24 vertices each, changes in 1
    // and 3 give start 24 and count 72, instance 2 included.
    if (last > first) {
        change.firstVertex = first * verticesPerInstance_;
        change.vertexCount = (last - first) * verticesPerInstance_;
    }
    // Taken after the clearing above, so a new source's indices count as growth even if the old
    // list was longer.
    const std::size_t had = indices_.size();
    growIndices(source, instances.size());
    change.indicesGrew = indices_.size() > had;
    return change;
}

void InstanceBake::bake(const BakeSource& source, std::size_t instance) {
    const GpuInstance& in = instances_[instance];
    BakedVertex* out = vertices_.data() + instance * verticesPerInstance_;
    for (const GpuVertex& v : source.vertices) {
        BakedVertex& b = *out++;
        b.vertex = v;
        transform(in.model, v.position, 1.0f, b.vertex.position);
        transform(in.model, v.normal, 0.0f, b.vertex.normal);
        std::copy_n(in.tint, 4, b.tint);
    }
}

void InstanceBake::growIndices(const BakeSource& source, std::size_t instances) {
    // Resumes after the instances already indexed; a shrinking batch keeps its surplus. The max
    // avoids dividing by zero for an empty sub-mesh. With 24 vertices, instance 2 turns index 5
    // into 53.
    for (std::size_t i = indices_.size() / std::max<std::size_t>(trianglesPerInstance_, 1); i < instances;
         ++i) {
        const auto base = static_cast<std::uint32_t>(i * verticesPerInstance_);
        for (std::uint32_t t : source.triangles) indices_.push_back(base + t);
    }
}

}  // namespace platform::desktop
