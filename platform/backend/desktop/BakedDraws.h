#pragma once
// The GPU side of baked instanced draws (see InstanceBake): one vertex array per batch of a pass, updated
// with only what changed since it last drew. A bake not drawn in a frame is released at its end.

#include <cstddef>
#include <map>
#include <span>
#include <utility>

#include "platform/backend/desktop/Gl.h"
#include "platform/backend/desktop/GpuResources.h"
#include "platform/backend/desktop/InstanceBake.h"

namespace platform::desktop {

class BakedDraws {
public:
    // Who draws a batch (a camera, a pass) and which of its batches it is.
    using Key = std::pair<const void*, std::size_t>;

    struct Draw {
        GLuint vao = 0;
        GLsizei indexCount = 0;
    };

    BakedDraws() = default;
    ~BakedDraws();
    BakedDraws(const BakedDraws&) = delete;
    BakedDraws& operator=(const BakedDraws&) = delete;

    // Whether these instances of the mesh's sub-mesh are better drawn baked: several of a small mesh.
    static bool worthBaking(const GpuMesh& mesh, std::size_t instances);
    // The baked draw for that batch, brought up to date (leaves the vertex array bound).
    Draw prepare(Key key, const GpuMesh& mesh, int subMesh, std::span<const GpuInstance> instances);
    // Releases the bakes no draw asked for since the last call.
    void collect();

private:
    struct Entry {
        InstanceBake bake;
        GLuint vao = 0;
        GLuint vbo = 0;
        GLuint ibo = 0;
        std::size_t vertexCapacity = 0;
        bool used = false;
    };

    static void create(Entry& entry);
    static void release(Entry& entry);
    static void upload(Entry& entry, const InstanceBake::Change& change);

    std::map<Key, Entry> entries_;
};

}  // namespace platform::desktop
