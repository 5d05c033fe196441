#pragma once
// The GPU copies of the model's assets: meshes as vertex arrays, readable textures, and render targets as
// framebuffers. Each copy is made on first use and renewed when its asset's version moves; copies of
// assets that have been freed are released by collect(), once a frame.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/Gl.h"
#include "platform/backend/desktop/GpuTypes.h"
#include "platform/render/Texture.h"

namespace platform {
class Mesh;
class RenderTarget;
}  // namespace platform

namespace platform::desktop {

// Points the per-vertex inputs at the bound array buffer (the vertex array must be bound).
void bindVertexLayout();
// Points the per-instance inputs at the bound array buffer, starting at that byte.
void bindInstanceLayout(std::size_t byteOffset);

struct GpuMesh {
    struct Range {
        std::size_t firstByte = 0;
        GLsizei count = 0;
    };
    GLuint vao = 0;
    GLuint vbo = 0;
    GLuint ibo = 0;
    std::vector<Range> subMeshes;
    // CPU copies of what was uploaded, kept for meshes small enough to bake (see InstanceBake); else empty.
    std::vector<GpuVertex> vertices;
    std::vector<std::uint32_t> indices;
    // Names this upload among all uploads of all meshes.
    std::uint64_t generation = 0;
    std::uint64_t version = 0;
    std::weak_ptr<const Mesh> owner;
};

struct GpuTarget {
    GLuint fbo = 0;
    GLuint color = 0;  // 0 for a depth target
    GLuint depth = 0;  // a texture for depth targets, else a render buffer (0 without depth bits)
    bool depthOnly = false;
    int width = 0;
    int height = 0;
    std::weak_ptr<const Texture> owner;
};

class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    // Null for a mesh without triangles.
    const GpuMesh* mesh(const Mesh& mesh);
    // What a sampler reads for this texture: white for null, a render target's colour (or depth) image, the
    // magenta checker for a texture that has no pixels to show.
    GLuint texture(const Texture* texture);
    GpuTarget& target(const RenderTarget& target);

    // Frees the copies of freed assets.
    void collect();
    // Grows whenever a texture is deleted: whoever remembers which texture sits on which unit must forget,
    // since GL unbinds a deleted texture and may hand its name to the next one made.
    std::uint64_t textureDeletions() const { return deletions_; }

private:
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        TextureFilter filter = TextureFilter::Bilinear;
        TextureWrap wrap = TextureWrap::Repeat;
        std::weak_ptr<const Texture> owner;
    };

    void upload(GpuMesh& gpu, const Mesh& mesh);
    void upload(GpuTexture& gpu, const Texture& texture);
    GpuTarget makeTarget(const RenderTarget& target);

    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    std::unordered_map<const Texture*, GpuTexture> textures_;
    std::unordered_map<const Texture*, GpuTarget> targets_;
    GLuint white_ = 0;
    GLuint placeholder_ = 0;
    bool warnedUnreadable_ = false;
    std::uint64_t deletions_ = 0;
    std::uint64_t meshUploads_ = 0;
};

// Uploads and sampling changes happen on this unit, which no draw uses, so making a texture in the middle
// of binding a draw's inputs never replaces one already bound.
inline constexpr GLenum kScratchTextureUnit = GL_TEXTURE0 + 15;

// Sampling settings of a bound texture.
void applySampling(TextureFilter filter, TextureWrap wrap);

}  // namespace platform::desktop
