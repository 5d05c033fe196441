#pragma once
// The GPU copies of the model's assets, on the render thread: meshes as vertex arrays, readable textures,
// and render targets as framebuffers, each made, renewed and released as the frame packets say (see
// AssetMirror) and found by its asset id.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/FramePacket.h"
#include "platform/backend/desktop/Gl.h"
#include "platform/backend/desktop/GpuTypes.h"
#include "platform/render/Texture.h"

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
};

struct GpuTarget {
    GLuint fbo = 0;
    GLuint color = 0;  // 0 for a depth target
    GLuint depth = 0;  // a texture for depth targets, else a render buffer (0 without depth bits)
    bool depthOnly = false;
    int width = 0;
    int height = 0;
};

class GpuResources {
public:
    GpuResources();
    ~GpuResources();
    GpuResources(const GpuResources&) = delete;
    GpuResources& operator=(const GpuResources&) = delete;

    void apply(const MeshUpload& upload);
    void apply(const TextureUpload& upload);
    void apply(const TargetMake& make);
    void apply(const AssetRelease& release);

    // Null for an id never uploaded (0: a mesh without triangles).
    const GpuMesh* mesh(AssetId id) const;
    // What a sampler reads: white, the magenta checker, a texture, or a render target's colour or depth.
    GLuint texture(const TextureRef& ref);
    // Null for an id never made.
    const GpuTarget* target(AssetId id) const;
    // Grows whenever a texture is deleted: whoever remembers which texture sits on which unit must forget,
    // since GL unbinds a deleted texture and may hand its name to the next one made.
    std::uint64_t textureDeletions() const { return deletions_; }

private:
    struct GpuTexture {
        GLuint id = 0;
        std::uint64_t version = 0;
        TextureFilter filter = TextureFilter::Bilinear;
        TextureWrap wrap = TextureWrap::Repeat;
    };

    std::unordered_map<AssetId, GpuMesh> meshes_;
    std::unordered_map<AssetId, GpuTexture> textures_;
    std::unordered_map<AssetId, GpuTarget> targets_;
    GLuint white_ = 0;
    GLuint placeholder_ = 0;
    std::uint64_t deletions_ = 0;
    std::uint64_t meshUploads_ = 0;
};

// Uploads and sampling changes happen on this unit, which no draw uses, so making a texture in the middle
// of binding a draw's inputs never replaces one already bound.
inline constexpr GLenum kScratchTextureUnit = GL_TEXTURE0 + 15;

// Sampling settings of a bound texture.
void applySampling(TextureFilter filter, TextureWrap wrap);

}  // namespace platform::desktop
