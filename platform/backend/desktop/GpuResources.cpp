/*
 * Keeps the GL objects behind asset ids and changes them as upload, make and release commands are
 * applied. Draws look up meshes and targets by id and turn texture references into GL names, with
 * plain white or a checkerboard standing in where an id is unknown. A GL context must be current
 * for the object's whole life, destructor included. Textures are made and adjusted on the scratch
 * unit, which leaves the other units' bindings alone but the scratch unit active.
 */
#include "platform/backend/desktop/GpuResources.h"

#include <algorithm>
#include <array>

#include "platform/backend/desktop/InstanceBake.h"
#include "platform/log/Log.h"

namespace platform::desktop {
namespace {

// Null pixels allocate storage with undefined contents, which is how a render target's colour
// texture is made. The new texture stays bound to the scratch unit.
GLuint makeTexture(int width, int height, const void* rgba, TextureFilter filter, TextureWrap wrap) {
    glActiveTexture(kScratchTextureUnit);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    // Alignment is context state that another upload may have changed. RGBA rows are multiples of
    // four bytes at any width, so 4 adds no gaps.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // Needed for more than looks: GL's default minifying filter expects mipmaps, and with only
    // level 0 the texture would be incomplete.
    applySampling(filter, wrap);
    return id;
}

void release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

void release(GpuTarget& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    // Textures and renderbuffers have separate names, so the wrong call could delete an unrelated
    // object. GL ignores name 0, which covers a target without colour or depth.
    t.depthOnly ? glDeleteTextures(1, &t.depth) : glDeleteRenderbuffers(1, &t.depth);
}

}  // namespace

// Acts on the texture bound to the active unit, so callers bind first. Neither filter uses
// mipmaps, as only level 0 is filled.
void applySampling(TextureFilter filter, TextureWrap wrap) {
    const GLint f = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

// Records the layout in the bound vertex array, reading from the buffer bound to GL_ARRAY_BUFFER
// at this moment, so both must be bound before the call.
void bindVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
    // With a buffer bound, GL takes the pointer argument as a byte offset into it.
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(static_cast<GLuint>(VertexInput::Position));
    glVertexAttribPointer(static_cast<GLuint>(VertexInput::Position), 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(static_cast<GLuint>(VertexInput::Normal));
    glVertexAttribPointer(static_cast<GLuint>(VertexInput::Normal), 3, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(static_cast<GLuint>(VertexInput::Uv));
    glVertexAttribPointer(static_cast<GLuint>(VertexInput::Uv), 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(static_cast<GLuint>(VertexInput::Uv2));
    glVertexAttribPointer(static_cast<GLuint>(VertexInput::Uv2), 2, GL_FLOAT, GL_FALSE, stride,
                          at(offsetof(GpuVertex, uv2)));
    glEnableVertexAttribArray(static_cast<GLuint>(VertexInput::Color));
    // Normalised: the four bytes reach the shader as 0 to 1, so 255 becomes 1.0.
    glVertexAttribPointer(static_cast<GLuint>(VertexInput::Color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(GpuVertex, color)));
}

// Points the per-instance inputs at the instance starting at byteOffset in the bound array buffer.
// GL 3.3 draws have no base instance, so starting partway through the buffer means setting these
// pointers again.
void bindInstanceLayout(std::size_t byteOffset) {
    const auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
    const auto model = static_cast<GLuint>(VertexInput::Model);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(model + column);
        // A matrix input takes four consecutive locations, one per column of 16 bytes, so column 2
        // starts 32 bytes in. This relies on the matrix being the first thing in GpuInstance.
        glVertexAttribPointer(model + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(byteOffset + column * 4 * sizeof(float)));
        // A divisor of 1 moves on once per instance instead of once per vertex.
        glVertexAttribDivisor(model + column, 1);
    }
    const auto tint = static_cast<GLuint>(VertexInput::Tint);
    glEnableVertexAttribArray(tint);
    glVertexAttribPointer(tint, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(byteOffset + offsetof(GpuInstance, tint)));
    glVertexAttribDivisor(tint, 1);
}

GpuResources::GpuResources() {
    const std::array<std::uint8_t, 4> white = {255, 255, 255, 255};
    white_ = makeTexture(1, 1, white.data(), TextureFilter::Point, TextureWrap::Repeat);
    // Magenta and black squares: a texture that cannot be shown is plain to see, never silently white.
    std::array<std::uint8_t, 8 * 8 * 4> checker{};
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            // Squares are two pixels wide: (0, 0) sums to 0 and is magenta, (2, 0) sums to 1 and
            // is black, (2, 2) sums to 2 and is magenta again.
            const bool magenta = ((x / 2) + (y / 2)) % 2 == 0;
            const auto i = static_cast<std::size_t>((y * 8 + x) * 4);
            checker[i] = magenta ? 255 : 0;
            checker[i + 1] = 0;
            checker[i + 2] = magenta ? 255 : 0;
            checker[i + 3] = 255;
        }
    }
    placeholder_ = makeTexture(8, 8, checker.data(), TextureFilter::Point, TextureWrap::Repeat);
}

GpuResources::~GpuResources() {
    for (auto& [key, m] : meshes_) release(m);
    for (auto& [key, t] : textures_) glDeleteTextures(1, &t.id);
    for (auto& [key, t] : targets_) release(t);
    glDeleteTextures(1, &white_);
    glDeleteTextures(1, &placeholder_);
}

void GpuResources::apply(const MeshUpload& upload) {
    GpuMesh& gpu = meshes_[upload.id];
    // A new map entry has no vertex array yet. Later uploads for the same id reuse the three names
    // and replace the contents.
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    gpu.subMeshes.clear();
    for (const MeshRange& r : upload.subMeshes)
        gpu.subMeshes.push_back({r.firstByte, static_cast<GLsizei>(r.count)});
    // The vertex array must be bound first, since it records both the attribute layout and the
    // index buffer binding. It is unbound at the end so that later index buffer bindings do not
    // alter this mesh.
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(upload.vertices.size() * sizeof(GpuVertex)),
                 upload.vertices.data(), GL_STATIC_DRAW);
    bindVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(upload.indices.size() * sizeof(std::uint32_t)),
                 upload.indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    // Meshes of up to kMaxVertices keep a CPU copy for baking. A larger upload also drops the copy
    // an earlier, smaller one left.
    const bool bakeable = upload.vertices.size() <= InstanceBake::kMaxVertices;
    gpu.vertices = bakeable ? upload.vertices : std::vector<GpuVertex>{};
    gpu.indices = bakeable ? upload.indices : std::vector<std::uint32_t>{};
    // The counter is shared by all meshes, so each upload gets a new number and a change of
    // contents shows even when the id is the same.
    gpu.generation = ++meshUploads_;
}

void GpuResources::apply(const TextureUpload& upload) {
    GpuTexture& gpu = textures_[upload.id];
    if (gpu.id) {
        glDeleteTextures(1, &gpu.id);
        // GL may give a deleted name to a new texture, so an equal name does not prove an
        // unchanged texture; this count shows that names have been freed.
        ++deletions_;
    }
    gpu.id = makeTexture(upload.width, upload.height, upload.pixels.data(), upload.filter, upload.wrap);
    gpu.filter = upload.filter;
    gpu.wrap = upload.wrap;
}

// Frees the GL objects and forgets the id; an unknown id is ignored.
void GpuResources::apply(const AssetRelease& release) {
    switch (release.kind) {
        case AssetRelease::Kind::Mesh:
            if (auto it = meshes_.find(release.id); it != meshes_.end()) {
                // Qualified because the parameter named release hides the functions of that name.
                desktop::release(it->second);
                meshes_.erase(it);
            }
            break;
        case AssetRelease::Kind::Texture:
            if (auto it = textures_.find(release.id); it != textures_.end()) {
                glDeleteTextures(1, &it->second.id);
                textures_.erase(it);
                ++deletions_;
            }
            break;
        case AssetRelease::Kind::Target:
            if (auto it = targets_.find(release.id); it != targets_.end()) {
                desktop::release(it->second);
                targets_.erase(it);
                ++deletions_;
            }
            break;
    }
}

// The pointer leads into the map, so do not keep it past a release of the same id.
const GpuMesh* GpuResources::mesh(AssetId id) const {
    const auto it = meshes_.find(id);
    return it != meshes_.end() ? &it->second : nullptr;
}

const GpuTarget* GpuResources::target(AssetId id) const {
    const auto it = targets_.find(id);
    return it != targets_.end() ? &it->second : nullptr;
}

// Turns a reference into a GL name with the requested sampling applied. It may bind on the scratch
// unit, so bind the result to its own unit afterwards.
GLuint GpuResources::texture(const TextureRef& ref) {
    switch (ref.kind) {
        case TextureRef::Kind::White:
            return white_;
        case TextureRef::Kind::Placeholder:
            return placeholder_;
        case TextureRef::Kind::TargetColor:
        case TextureRef::Kind::TargetDepth: {
            const GpuTarget* t = target(ref.id);
            if (!t) return white_;
            // Each target has one texture that can be sampled. A depth-only target gives its depth
            // and any other its colour, whichever of the two kinds was asked for, because the
            // depth beside a colour texture is a renderbuffer.
            const GLuint id = t->depthOnly ? t->depth : t->color;
            glActiveTexture(kScratchTextureUnit);
            glBindTexture(GL_TEXTURE_2D, id);
            applySampling(ref.filter, ref.wrap);
            return id;
        }
        case TextureRef::Kind::Image:
            break;
    }
    const auto it = textures_.find(ref.id);
    if (it == textures_.end()) return placeholder_;
    GpuTexture& gpu = it->second;
    // Sampling settings belong to the texture object, so they are sent again only when this
    // reference differs from the last one.
    if (gpu.filter != ref.filter || gpu.wrap != ref.wrap) {
        glActiveTexture(kScratchTextureUnit);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        applySampling(ref.filter, ref.wrap);
        gpu.filter = ref.filter;
        gpu.wrap = ref.wrap;
    }
    return gpu.id;
}

// Expects an id not in use: new names overwrite those in the entry, so an earlier target under the
// same id must be released first.
void GpuResources::apply(const TargetMake& make) {
    GpuTarget& gpu = targets_[make.id];
    gpu.width = make.width;
    gpu.height = make.height;
    gpu.depthOnly = make.depthOnly;
    // Above 16 bits gives 24, anything else 16. A depth-only target asked for with 0 bits
    // therefore still gets 16.
    const GLenum depthFormat = make.depthBits > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    // A target made in the middle of a frame must not move the frame's drawing elsewhere.
    GLint drawing = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &drawing);
    glGenFramebuffers(1, &gpu.fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.fbo);
    if (gpu.depthOnly) {
        glActiveTexture(kScratchTextureUnit);
        glGenTextures(1, &gpu.depth);
        glBindTexture(GL_TEXTURE_2D, gpu.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(depthFormat), gpu.width, gpu.height, 0,
                     GL_DEPTH_COMPONENT, GL_FLOAT, nullptr);
        applySampling(make.filter, make.wrap);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu.depth, 0);
        // Without a colour attachment, GL 3.3 counts the framebuffer as complete only when its
        // draw and read buffers are off.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        gpu.color = makeTexture(gpu.width, gpu.height, nullptr, make.filter, make.wrap);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
        // With 0 bits there is no depth attachment, and drawing into the target goes without a
        // depth test.
        if (make.depthBits > 0) {
            glGenRenderbuffers(1, &gpu.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, gpu.width, gpu.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
        }
    }
    // A failure is only logged; the target stays in the map and look-ups still return it.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("Render target \"" + make.name + "\" cannot be drawn into on this driver");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
}

}  // namespace platform::desktop
