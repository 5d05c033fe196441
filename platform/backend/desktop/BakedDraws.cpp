/*
 * Keeps a vertex array and two buffers for each batch key and brings them up to date for drawing.
 * prepare() finds or creates the entry, lets its InstanceBake work out what changed, uploads that
 * and returns what to draw. It also marks the entry as used; collect() releases the unmarked ones
 * and clears the marks, so it belongs after a frame's draws. Creating, updating and releasing
 * entries call GL, so the context must be current, in the destructor too.
 */
#include "platform/backend/desktop/BakedDraws.h"

#include <cstddef>

namespace platform::desktop {
namespace {

// The mesh inputs from the baked vertex and the tint beside them; the model matrix is left to the generic
// attribute value, the identity (the vertices are in world space already).
void bindBakedLayout() {
    const auto stride = static_cast<GLsizei>(sizeof(BakedVertex));
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    struct Input {
        VertexInput input;
        GLint size;
        GLenum type;
        GLboolean normalized;
        std::size_t offset;
    };
    // The first five offsets are taken within GpuVertex but applied to BakedVertex, so the
    // GpuVertex part must lie at the very start of a baked vertex. Colour bytes are normalized:
    // 255 reaches the shader as 1.0.
    const Input inputs[] = {
        {VertexInput::Position, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, position)},
        {VertexInput::Normal, 3, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, normal)},
        {VertexInput::Uv, 2, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, uv)},
        {VertexInput::Uv2, 2, GL_FLOAT, GL_FALSE, offsetof(GpuVertex, uv2)},
        {VertexInput::Color, 4, GL_UNSIGNED_BYTE, GL_TRUE, offsetof(GpuVertex, color)},
        {VertexInput::Tint, 4, GL_FLOAT, GL_FALSE, offsetof(BakedVertex, tint)},
    };
    for (const Input& in : inputs) {
        const auto location = static_cast<GLuint>(in.input);
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, in.size, in.type, in.normalized, stride, at(in.offset));
    }
}

template <class T>
GLsizeiptr bytes(std::size_t count) {
    return static_cast<GLsizeiptr>(count * sizeof(T));
}

}  // namespace

BakedDraws::~BakedDraws() {
    for (auto& [key, entry] : entries_) release(entry);
}

bool BakedDraws::worthBaking(const GpuMesh& mesh, std::size_t instances) {
    // prepare() bakes from the mesh's vertices on the CPU side, so a mesh that holds none there
    // cannot be baked.
    return instances >= 2 && !mesh.vertices.empty();
}

BakedDraws::Draw BakedDraws::prepare(Key key, const GpuMesh& mesh, int subMesh,
                                     std::span<const GpuInstance> instances) {
    Entry& entry = entries_[key];
    // The lookup creates a missing entry with vertex array 0, a name GL never generates.
    if (entry.vao == 0) create(entry);
    entry.used = true;
    const GpuMesh::Range& range = mesh.subMeshes[static_cast<std::size_t>(subMesh)];
    // The range starts in bytes but the span counts indices: byte 24 is index 6.
    const std::size_t first = range.firstByte / sizeof(std::uint32_t);
    const BakeSource source{mesh.vertices,
                            std::span(mesh.indices).subspan(first, static_cast<std::size_t>(range.count)),
                            mesh.generation};
    const InstanceBake::Change change = entry.bake.update(source, instances);
    // The element buffer binding belongs to the bound vertex array, and upload() writes through it
    // without binding the buffer itself. Without this line new indices would go to whichever array
    // was bound before.
    glBindVertexArray(entry.vao);
    upload(entry, change);
    return {entry.vao, static_cast<GLsizei>(entry.bake.indexCount())};
}

void BakedDraws::create(Entry& entry) {
    glGenVertexArrays(1, &entry.vao);
    glGenBuffers(1, &entry.vbo);
    glGenBuffers(1, &entry.ibo);
    glBindVertexArray(entry.vao);
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    // glVertexAttribPointer records the array buffer bound at that moment, so the vertex buffer
    // has to be bound first.
    bindBakedLayout();
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    // Unbound last, so that later element buffer bindings do not alter this array.
    glBindVertexArray(0);
}

void BakedDraws::upload(Entry& entry, const InstanceBake::Change& change) {
    const auto& vertices = entry.bake.vertices();
    glBindBuffer(GL_ARRAY_BUFFER, entry.vbo);
    // Outgrown storage is replaced whole; otherwise just the changed range is written. With room
    // for 400 vertices, a change of 100 from vertex 200 on rewrites those 100. The recorded
    // capacity never shrinks.
    if (vertices.size() > entry.vertexCapacity) {
        glBufferData(GL_ARRAY_BUFFER, bytes<BakedVertex>(vertices.size()), vertices.data(), GL_DYNAMIC_DRAW);
        entry.vertexCapacity = vertices.size();
    } else if (change.vertexCount > 0) {
        glBufferSubData(GL_ARRAY_BUFFER, bytes<BakedVertex>(change.firstVertex),
                        bytes<BakedVertex>(change.vertexCount), vertices.data() + change.firstVertex);
    }
    if (change.indicesGrew) {
        const auto& indices = entry.bake.indices();
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, bytes<std::uint32_t>(indices.size()), indices.data(),
                     GL_STATIC_DRAW);
    }
}

void BakedDraws::release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.vao);
    glDeleteBuffers(1, &entry.vbo);
    glDeleteBuffers(1, &entry.ibo);
}

void BakedDraws::collect() {
    for (auto it = entries_.begin(); it != entries_.end();) {
        if (!it->second.used) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            // Clearing the mark gives the entry one more round: it goes at the next call unless
            // prepare() asks for it in between.
            it->second.used = false;
            ++it;
        }
    }
}

}  // namespace platform::desktop
