#include "platform/backend/desktop/GpuResources.h"

#include <algorithm>
#include <array>

#include "platform/backend/desktop/InstanceBake.h"
#include "platform/log/Log.h"
#include "platform/render/Mesh.h"
#include "platform/render/RenderTarget.h"

namespace platform::desktop {
namespace {

GLuint makeTexture(int width, int height, const void* rgba, TextureFilter filter, TextureWrap wrap) {
    glActiveTexture(kScratchTextureUnit);
    GLuint id = 0;
    glGenTextures(1, &id);
    glBindTexture(GL_TEXTURE_2D, id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    applySampling(filter, wrap);
    return id;
}

std::vector<GpuVertex> interleave(const Mesh& mesh) {
    const auto n = static_cast<std::size_t>(mesh.vertexCount());
    std::vector<GpuVertex> out(n);
    const auto& uv = mesh.uv();
    const auto& uv2 = mesh.uv2();
    const auto& normals = mesh.normals();
    const auto& colors = mesh.colors();
    for (std::size_t i = 0; i < n; ++i) {
        GpuVertex& v = out[i];
        const Vec3 p = mesh.vertices()[i];
        const Vec3 nrm = normals.empty() ? Vec3::up() : normals[i];
        const Vec2 t = uv.empty() ? Vec2::zero() : uv[i];
        const Vec2 t2 = uv2.empty() ? Vec2::zero() : uv2[i];
        const Color32 c = colors.empty() ? Color32(255, 255, 255, 255) : Color32(colors[i]);
        v = GpuVertex{{p.x, p.y, p.z}, {nrm.x, nrm.y, nrm.z}, {t.x, t.y}, {t2.x, t2.y}, {c.r, c.g, c.b, c.a}};
    }
    return out;
}

template <class T>
bool stale(const std::weak_ptr<const T>& owner) {
    return owner.expired();
}

void release(GpuMesh& m) {
    glDeleteVertexArrays(1, &m.vao);
    glDeleteBuffers(1, &m.vbo);
    glDeleteBuffers(1, &m.ibo);
}

void release(GpuTarget& t) {
    glDeleteFramebuffers(1, &t.fbo);
    glDeleteTextures(1, &t.color);
    t.depthOnly ? glDeleteTextures(1, &t.depth) : glDeleteRenderbuffers(1, &t.depth);
}

// Releases and drops the entries whose asset is gone.
template <class Map, class Release>
void dropStale(Map& map, Release release) {
    for (auto it = map.begin(); it != map.end();) {
        if (stale(it->second.owner)) {
            release(it->second);
            it = map.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace

void applySampling(TextureFilter filter, TextureWrap wrap) {
    const GLint f = filter == TextureFilter::Point ? GL_NEAREST : GL_LINEAR;
    const GLint w = wrap == TextureWrap::Clamp ? GL_CLAMP_TO_EDGE : GL_REPEAT;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, f);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, w);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, w);
}

void bindVertexLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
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
    glVertexAttribPointer(static_cast<GLuint>(VertexInput::Color), 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          at(offsetof(GpuVertex, color)));
}

void bindInstanceLayout(std::size_t byteOffset) {
    const auto stride = static_cast<GLsizei>(sizeof(GpuInstance));
    const auto model = static_cast<GLuint>(VertexInput::Model);
    for (GLuint column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(model + column);
        glVertexAttribPointer(model + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(byteOffset + column * 4 * sizeof(float)));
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

const GpuMesh* GpuResources::mesh(const Mesh& mesh) {
    if (mesh.triangleIndexCount() == 0 || mesh.vertexCount() == 0) return nullptr;
    GpuMesh& gpu = meshes_[&mesh];
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
    }
    if (gpu.version != mesh.version() || stale(gpu.owner)) upload(gpu, mesh);
    return &gpu;
}

void GpuResources::upload(GpuMesh& gpu, const Mesh& mesh) {
    std::vector<GpuVertex> vertices = interleave(mesh);
    std::vector<std::uint32_t> indices;
    indices.reserve(static_cast<std::size_t>(mesh.triangleIndexCount()));
    gpu.subMeshes.clear();
    for (int s = 0; s < mesh.subMeshCount(); ++s) {
        const auto& tris = mesh.triangles(s);
        gpu.subMeshes.push_back({indices.size() * sizeof(std::uint32_t), static_cast<GLsizei>(tris.size())});
        indices.insert(indices.end(), tris.begin(), tris.end());
    }
    glBindVertexArray(gpu.vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_STATIC_DRAW);
    bindVertexLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    glBindVertexArray(0);
    const bool bakeable = vertices.size() <= InstanceBake::kMaxVertices;
    gpu.vertices = bakeable ? std::move(vertices) : std::vector<GpuVertex>{};
    gpu.indices = bakeable ? std::move(indices) : std::vector<std::uint32_t>{};
    gpu.generation = ++meshUploads_;
    gpu.version = mesh.version();
    gpu.owner = mesh.weak_from_this();
}

GLuint GpuResources::texture(const Texture* texture) {
    if (!texture) return white_;
    if (const auto* rt = dynamic_cast<const RenderTarget*>(texture)) {
        GpuTarget& t = target(*rt);
        glActiveTexture(kScratchTextureUnit);
        glBindTexture(GL_TEXTURE_2D, t.depthOnly ? t.depth : t.color);
        applySampling(rt->filter(), rt->wrap());
        return t.depthOnly ? t.depth : t.color;
    }
    if (!texture->isReadable()) {
        if (!warnedUnreadable_)
            log::warning("Texture \"" + texture->name() + "\" has no pixels; drawn as a checker");
        warnedUnreadable_ = true;
        return placeholder_;
    }
    GpuTexture& gpu = textures_[texture];
    if (gpu.id == 0 || gpu.version != texture->version() || stale(gpu.owner)) upload(gpu, *texture);
    if (gpu.filter != texture->filter() || gpu.wrap != texture->wrap()) {
        glActiveTexture(kScratchTextureUnit);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        applySampling(texture->filter(), texture->wrap());
        gpu.filter = texture->filter();
        gpu.wrap = texture->wrap();
    }
    return gpu.id;
}

void GpuResources::upload(GpuTexture& gpu, const Texture& texture) {
    if (gpu.id) {
        glDeleteTextures(1, &gpu.id);
        ++deletions_;
    }
    gpu.id = makeTexture(texture.width(), texture.height(), texture.pixels().data(), texture.filter(),
                         texture.wrap());
    gpu.version = texture.version();
    gpu.filter = texture.filter();
    gpu.wrap = texture.wrap();
    gpu.owner = texture.weak_from_this();
}

GpuTarget& GpuResources::target(const RenderTarget& target) {
    GpuTarget& gpu = targets_[&target];
    if (gpu.fbo == 0 || stale(gpu.owner)) {
        if (gpu.fbo) {
            release(gpu);
            ++deletions_;
        }
        gpu = makeTarget(target);
    }
    return gpu;
}

GpuTarget GpuResources::makeTarget(const RenderTarget& target) {
    GpuTarget gpu;
    gpu.width = target.width();
    gpu.height = target.height();
    gpu.depthOnly = target.format() == RenderTargetFormat::Depth;
    gpu.owner = target.weak_from_this();
    const GLenum depthFormat = target.depthBits() > 16 ? GL_DEPTH_COMPONENT24 : GL_DEPTH_COMPONENT16;
    // A target first sampled in the middle of a pass must not move that pass's drawing elsewhere.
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
        applySampling(target.filter(), target.wrap());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu.depth, 0);
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
    } else {
        gpu.color = makeTexture(gpu.width, gpu.height, nullptr, target.filter(), target.wrap());
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color, 0);
        if (target.depthBits() > 0) {
            glGenRenderbuffers(1, &gpu.depth);
            glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth);
            glRenderbufferStorage(GL_RENDERBUFFER, depthFormat, gpu.width, gpu.height);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth);
        }
    }
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        log::error("Render target \"" + target.name() + "\" cannot be drawn into on this driver");
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(drawing));
    return gpu;
}

void GpuResources::collect() {
    dropStale(meshes_, [](GpuMesh& m) { release(m); });
    dropStale(textures_, [this](GpuTexture& t) {
        glDeleteTextures(1, &t.id);
        ++deletions_;
    });
    dropStale(targets_, [this](GpuTarget& t) {
        release(t);
        ++deletions_;
    });
}

}  // namespace platform::desktop
