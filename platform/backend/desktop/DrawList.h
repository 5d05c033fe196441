#pragma once
// Turns what a camera sees into draw batches, on the CPU and without a GL call (so it can be measured and
// tested on its own). Opaque things are grouped by shader, material and mesh, and each group of equal
// renderers becomes one instanced draw; transparent things are drawn back to front after them, by render
// queue and sorting order, neighbours with equal state sharing a draw. Sprites, lines, text and particles
// are built into the pass's stream geometry in the order they are drawn.
//
// Sprites, text, lines and small view-cone meshes with their plain shaders differ only in what they
// sample, so neighbours among them share one draw of the renderer's shared transparent program even when
// their kinds alternate (as they do sorted back to front): the order inside a draw is the order they blend
// in. Only sprites of different pictures still split such a run.
//
// A material slot left empty draws magenta; a camera with a replacement shader draws meshes only.

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "platform/backend/desktop/GpuTypes.h"
#include "platform/backend/desktop/StreamGeometry.h"
#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec4.h"

namespace platform {
struct CameraView;
class Material;
class Mesh;
class PropertyBlock;
class Renderer;
class Shader;
class ShaderValues;
class Texture;
}  // namespace platform

namespace platform::desktop {

class GlyphAtlas;
class ParticleVisuals;

// What "_MainTex" shows: the material's, mainTexture, the glyph atlas; or, for Shared, mainTexture (null
// when no vertex shows a picture) and the glyph atlas beside it, each vertex choosing (see StreamShade).
enum class BatchTexture { Material, Override, GlyphAtlas, Shared };

struct DrawBatch {
    const Shader* shader = nullptr;
    const Material* material = nullptr;    // its inputs; null reads the shader's defaults
    const PropertyBlock* block = nullptr;  // inputs that override the material beyond the tint
    BatchTexture texture = BatchTexture::Material;
    const Texture* mainTexture = nullptr;  // with BatchTexture::Override: what "_MainTex" shows
    const Mesh* mesh = nullptr;            // null: stream geometry
    int subMesh = 0;
    std::size_t firstIndex = 0;  // stream geometry: its indices
    std::size_t indexCount = 0;
    std::uint32_t firstInstance = 0;  // meshes: the instances drawn (stream geometry has none)
    std::uint32_t instanceCount = 0;
    bool mirrored = false;  // drawn through a negative scale: its faces turn the other way
    bool fading = false;    // an opaque shader drawn see-through: blended, without writing depth
};

struct PreparedPass {
    std::vector<DrawBatch> batches;
    std::vector<GpuInstance> instances;
    Stream stream;

    void clear() {
        batches.clear();
        instances.clear();
        stream.clear();
    }
};

class DrawListBuilder {
public:
    DrawListBuilder(GlyphAtlas& atlas, ParticleVisuals& particles);
    ~DrawListBuilder();

    // Replaces `out` with what `view` draws. `frame` tells the particle visuals when a frame is new.
    void build(const CameraView& view, int frame, PreparedPass& out);

private:
    struct Item;
    void collect(const CameraView& view);
    void addMesh(const Renderer& renderer, const CameraView& view, Vec3 eye);
    void addOther(const Renderer& renderer, Vec3 eye);
    // Fills order_ with the items' indices in this order (stable: equal items keep theirs).
    template <class Less>
    void order(const std::vector<Item>& items, bool stable, Less less);
    Color tintOf(const Material& material, const PropertyBlock* block);
    void emit(const Item& item, PreparedPass& out);
    void emitStream(const Item& item, PreparedPass& out);
    // The developer's gizmo lines, after everything else, in the line shader.
    void emitDebugLines(const CameraView& view, PreparedPass& out);
    // The picture a stream item shows (null for none).
    const Texture* appendGeometry(const Item& item, Stream& stream);
    // What the item shows in the shared transparent draw; nothing when it cannot join one.
    std::optional<StreamShade> sharedShade(const Item& item) const;
    Vec4 mainTextureScaleOffset(const Item& item) const;

    GlyphAtlas& atlas_;
    ParticleVisuals& particles_;
    // What renderers without a material of their own draw with, by kind; and the magenta of an empty slot.
    std::vector<std::shared_ptr<Material>> kindMaterials_;
    std::shared_ptr<Material> missing_;
    // The plain shaders of what can share the transparent draw.
    const Shader* spriteShader_ = nullptr;
    const Shader* textShader_ = nullptr;
    const Shader* lineShader_ = nullptr;
    const Shader* coneShader_ = nullptr;
    const ShaderValues* globals_ = nullptr;
    std::vector<Item> opaque_;
    std::vector<Item> transparent_;
    std::vector<std::uint32_t> order_;
    const Material* tintMaterial_ = nullptr;  // the material whose tint tint_ is, this build
    Color tint_;
    int frame_ = 0;
    Vec3 right_;
    Vec3 up_;
    Vec3 eye_;
};

}  // namespace platform::desktop
