/*
 * Each build turns the view's renderers into items, splits them into opaque and transparent lists,
 * sorts each list and emits it into the pass. Plain meshes are emitted as instances, while the
 * other kinds and small cones are written as vertices into one shared stream. An item is only ever
 * merged into the most recent batch, so the sort decides how many draws remain. The item lists,
 * index order, eye position and tint cache are members reused between builds, so a builder can run
 * only one build at a time. Batches hold plain pointers to shaders, materials and meshes, which
 * must outlive their use.
 */
#include "platform/backend/desktop/DrawList.h"

#include <algorithm>
#include <cstring>

#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/InstanceBake.h"
#include "platform/backend/desktop/ParticleVisuals.h"
#include "platform/render/Camera.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderBackend.h"
#include "platform/render/ShaderValues.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/time/Time.h"

namespace platform::desktop {
namespace {

// The original's split: queues past this are sorted back to front.
constexpr int kLastOpaqueQueue = 2500;

// Indexed by the numeric value of RenderKind, so a change to that enum's order needs the same
// change here.
constexpr const char* kKindShaders[] = {"unlit", "unlit", "sprite", "line", "text", "particle"};
// World units across a gizmo line.
constexpr float kDebugLineWidth = 0.04f;

// The material's own colour wins over its shader's default; white, which changes nothing, is the
// last resort.
Color materialTint(const Material& material) {
    if (auto c = material.values().getColor(Material::kColor)) return *c;
    if (auto c = material.shader()->defaults().getColor(Material::kColor)) return *c;
    return Color::white();
}

// A block that sets nothing but the tint travels with the instance, so it does not split the batch.
const PropertyBlock* extraInputs(const PropertyBlock* block) {
    // The result decides batching: a non-null block keeps an item in a draw of its own. A block
    // holding a colour and one more value is returned whole.
    if (!block || block->isEmpty()) return nullptr;
    if (block->values().size() == 1 && block->has(Material::kColor)) return nullptr;
    return block;
}

// The sign of the upper 3 x 3 determinant tells whether the transform flips handedness. A scale of
// (-1, 1, 1) gives -1 and mirrors; (-1, -1, 1) gives 1 and does not, since two flips amount to a
// rotation.
bool mirrors(const Mat4& m) {
    const float det = m(0, 0) * (m(1, 1) * m(2, 2) - m(2, 1) * m(1, 2)) -
                      m(0, 1) * (m(1, 0) * m(2, 2) - m(2, 0) * m(1, 2)) +
                      m(0, 2) * (m(1, 0) * m(2, 1) - m(2, 0) * m(1, 1));
    return det < 0.0f;
}

GpuInstance instanceOf(const Mat4& model, Color tint) {
    GpuInstance in;
    std::memcpy(in.model, model.m, sizeof(in.model));
    in.tint[0] = tint.r;
    in.tint[1] = tint.g;
    in.tint[2] = tint.b;
    in.tint[3] = tint.a;
    return in;
}

// Stream geometry has no instance to carry a tint, so it is multiplied into the vertex colours.
// Starting at `from` leaves the vertices of earlier items alone.
void tintVertices(Stream& stream, std::size_t from, Color tint) {
    if (tint == Color::white()) return;
    for (std::size_t i = from; i < stream.vertices.size(); ++i) {
        std::uint8_t* c = stream.vertices[i].color;
        const Color32 mixed(Color(Color32(c[0], c[1], c[2], c[3])) * tint);
        c[0] = mixed.r;
        c[1] = mixed.g;
        c[2] = mixed.b;
        c[3] = mixed.a;
    }
}

// Whether a stream batch continues the one before it in the same draw.
bool joinStream(DrawBatch& last, const DrawBatch& next) {
    // A batch can only grow if the new indices follow directly: one with firstIndex 60 and
    // indexCount 6 accepts a batch starting at 66. Mesh batches and those with a block never join,
    // and on refusal `last` is left unchanged.
    if (last.mesh || last.block || next.block || last.firstIndex + last.indexCount != next.firstIndex)
        return false;
    if (last.texture == BatchTexture::Shared && next.texture == BatchTexture::Shared) {
        // One picture per draw; text, lines and cones show none and go with any.
        if (last.mainTexture && next.mainTexture && last.mainTexture != next.mainTexture) return false;
        // A run that began without a picture takes the first one it meets. Text, then a sprite of
        // picture A, then a line form one draw with A; a sprite of picture B after them starts
        // another.
        if (!last.mainTexture) last.mainTexture = next.mainTexture;
    } else if (last.shader != next.shader || last.material != next.material || last.texture != next.texture ||
               last.mainTexture != next.mainTexture) {
        return false;
    }
    last.indexCount += next.indexCount;
    return true;
}

}  // namespace

// One sub-mesh, or one whole renderer of another kind. A null mesh marks stream geometry, and then
// model stays null too.
struct DrawListBuilder::Item {
    const Renderer* renderer = nullptr;
    const Shader* shader = nullptr;
    const Material* material = nullptr;
    const PropertyBlock* block = nullptr;
    const Mesh* mesh = nullptr;
    int subMesh = 0;
    const Mat4* model = nullptr;  // the transform's own, unchanged while the frame draws
    Color tint;
    int queue = 0;
    int sortingOrder = 0;
    float distance = 0.0f;
    bool mirrored = false;
    bool instancing = true;
    bool fading = false;
};

DrawListBuilder::DrawListBuilder(GlyphAtlas& atlas, ParticleVisuals& particles)
    : atlas_(atlas), particles_(particles) {
    for (const char* name : kKindShaders) kindMaterials_.push_back(Material::create(Shader::find(name)));
    missing_ = Material::create(Shader::find("unlit"));
    missing_->setName("Missing material");
    missing_->setColor(Color(1.0f, 0.0f, 1.0f, 1.0f));
    // Compared by address in sharedShade, so an item qualifies only if its material uses the very
    // shader object found here.
    spriteShader_ = Shader::find("sprite").get();
    textShader_ = Shader::find("text").get();
    lineShader_ = Shader::find("line").get();
    coneShader_ = Shader::find("cone").get();
}

// Defined here because destroying the item vectors needs the complete Item type, which the header
// only declares.
DrawListBuilder::~DrawListBuilder() = default;

void DrawListBuilder::build(const CameraView& view, int frame, PreparedPass& out) {
    out.clear();
    frame_ = frame;
    globals_ = view.globals;
    // Material values may have changed since the last build, so the cached tint must not survive
    // into this one.
    tintMaterial_ = nullptr;
    const Mat4 cameraToWorld = view.worldToCamera.inverse();
    // The camera's own origin and axes, taken to world space. Normalising removes any scale from
    // the axes, which particles are built along.
    eye_ = cameraToWorld.multiplyPoint3x4(Vec3::zero());
    right_ = cameraToWorld.multiplyVector(Vec3::right()).normalized();
    up_ = cameraToWorld.multiplyVector(Vec3::up()).normalized();
    collect(view);
    // Sorted by index, which moves four bytes instead of an item. Transparent ties keep the renderers'
    // order, so equally far things blend the same way every frame.
    order(opaque_, false, [](const Item& a, const Item& b) {
        // Queue comes first because it is a drawing order; the remaining keys only bring equal
        // state side by side so that emit can merge it. The pointers' own order carries no
        // meaning.
        return std::tie(a.queue, a.shader, a.material, a.mesh, a.subMesh, a.mirrored, a.block) <
               std::tie(b.queue, b.shader, b.material, b.mesh, b.subMesh, b.mirrored, b.block);
    });
    // order_ is shared scratch space, so the opaque items must be emitted before the next call
    // overwrites it.
    for (std::uint32_t i : order_) emit(opaque_[i], out);
    order(transparent_, true, [](const Item& a, const Item& b) {
        // Distance decides only within the same queue and sorting order: a sprite with sorting
        // order 1 covers one with 0 even when it is farther away. Otherwise squared distance 9 is
        // drawn before 4.
        if (a.queue != b.queue) return a.queue < b.queue;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return a.distance > b.distance;
    });
    for (std::uint32_t i : order_) emit(transparent_[i], out);
    emitDebugLines(view, out);
}

void DrawListBuilder::emitDebugLines(const CameraView& view, PreparedPass& out) {
    // Gizmos show on the screen's own cameras only, never in previews drawn to textures.
    if (!view.debugLines || view.replacement || view.target) return;
    const std::size_t firstVertex = out.stream.vertices.size();
    const std::size_t firstIndex = out.stream.indexCount();
    for (const DebugLine& line : *view.debugLines)
        appendSegment(out.stream, line.from, line.to, kDebugLineWidth, line.color, eye_);
    // If no segment produced indices, no empty batch is added.
    if (out.stream.indexCount() == firstIndex) return;
    shadeVertices(out.stream, firstVertex, StreamShade::Plain);
    DrawBatch batch;
    batch.shader = lineShader_;
    batch.material = kindMaterials_[static_cast<std::size_t>(RenderKind::Line)].get();
    batch.firstIndex = firstIndex;
    batch.indexCount = out.stream.indexCount() - firstIndex;
    batch.texture = BatchTexture::Shared;
    // The lines extend the last transparent draw when that one is shared too, so gizmos often cost
    // no extra draw.
    if (!out.batches.empty() && joinStream(out.batches.back(), batch)) return;
    out.batches.push_back(batch);
}

template <class Less>
void DrawListBuilder::order(const std::vector<Item>& items, bool stable, Less less) {
    order_.resize(items.size());
    for (std::uint32_t i = 0; i < order_.size(); ++i) order_[i] = i;
    const auto byItem = [&](std::uint32_t a, std::uint32_t b) { return less(items[a], items[b]); };
    stable ? std::stable_sort(order_.begin(), order_.end(), byItem)
           : std::sort(order_.begin(), order_.end(), byItem);
}

// A block's colour belongs to one renderer, so it is returned directly and never enters the cache.
Color DrawListBuilder::tintOf(const Material& material, const PropertyBlock* block) {
    if (block) {
        if (auto c = block->values().getColor(Material::kColor)) return *c;
    }
    // Neighbours mostly share a material; its values cannot change while a list is built.
    if (&material != tintMaterial_) {
        tintMaterial_ = &material;
        tint_ = materialTint(material);
    }
    return tint_;
}

void DrawListBuilder::collect(const CameraView& view) {
    opaque_.clear();
    transparent_.clear();
    // Items are added in the view's order, which the stable transparent sort later uses to settle
    // ties.
    for (const Renderer* r : view.renderers) {
        const RenderKind kind = r->kind();
        if (kind == RenderKind::Mesh || kind == RenderKind::SkinnedMesh) {
            addMesh(*r, view, eye_);
        } else if (!view.replacement) {
            addOther(*r, eye_);
        }
    }
}

void DrawListBuilder::addMesh(const Renderer& renderer, const CameraView& view, Vec3 eye) {
    // The cast relies on collect sending only Mesh and SkinnedMesh kinds here.
    const auto mesh = static_cast<const MeshRenderer&>(renderer).drawnMesh();
    if (!mesh || mesh->vertexCount() == 0) return;
    const auto& slots = renderer.sharedMaterials();
    // Sub-meshes and slots are paired by index and the surplus of either is ignored: three
    // sub-meshes with two slots draw the first two.
    const int count = std::min(mesh->subMeshCount(), static_cast<int>(slots.size()));
    // Kept as a reference because the items store its address; a local copy would be gone before
    // emit reads it.
    const Mat4& model = renderer.transform().localToWorldMatrix();
    const bool mirrored = mirrors(model);
    // Measured to the centre of the bounds, not the pivot. Squared lengths sort the same as
    // lengths and save the root.
    const float distance = (model.multiplyPoint3x4(mesh->bounds().center) - eye).sqrMagnitude();
    for (int i = 0; i < count; ++i) {
        const Material* material =
            slots[static_cast<std::size_t>(i)] ? slots[static_cast<std::size_t>(i)].get() : missing_.get();
        const Shader* shader = material->shader().get();
        if (view.replacement) {
            // With a tag given, only materials whose shader has the same value for it as the
            // replacement are drawn; an empty tag lets everything through.
            if (!view.replacementTag.empty() &&
                shader->tag(view.replacementTag) != view.replacement->tag(view.replacementTag))
                continue;
            // Only the shader is swapped. The item keeps its own material, so the replacement
            // still reads that material's inputs.
            shader = view.replacement;
        }
        const PropertyBlock* block = renderer.blockFor(i);
        Item item;
        item.renderer = &renderer;
        item.shader = shader;
        item.material = material;
        item.block = extraInputs(block);
        item.mesh = mesh.get();
        item.subMesh = i;
        item.model = &model;
        // Taken from the full block, since extraInputs drops a block that holds nothing else.
        item.tint = tintOf(*material, block);
        item.queue = view.replacement ? shader->renderQueue() : material->renderQueue();
        item.sortingOrder = renderer.sortingOrder;
        item.distance = distance;
        item.mirrored = mirrored;
        item.instancing = material->instancingEnabled();
        // A character fading in or out tints an opaque material see-through: it is drawn with the
        // transparent things, far to near, so what stands behind it shows.
        if (item.queue <= kLastOpaqueQueue && item.tint.a < 1.0f && !view.replacement) {
            // Records that the shader is an opaque one, which the queue no longer shows once it is
            // raised. For example, queue 2000 with alpha 0.5 goes to the transparent list, while
            // alpha 1 stays opaque.
            item.fading = true;
            item.queue = Shader::kTransparentQueue;
        }
        (item.queue > kLastOpaqueQueue ? transparent_ : opaque_).push_back(item);
    }
}

void DrawListBuilder::addOther(const Renderer& renderer, Vec3 eye) {
    const auto kind = static_cast<std::size_t>(renderer.kind());
    const auto& own = renderer.sharedMaterial();
    const Material* material = own ? own.get() : kindMaterials_[kind].get();
    // The mesh is left null, which makes emit build this item as stream geometry.
    Item item;
    item.renderer = &renderer;
    item.shader = material->shader().get();
    item.material = material;
    item.block = extraInputs(renderer.blockFor(0));
    item.tint = tintOf(*material, renderer.blockFor(0));
    item.queue = material->renderQueue();
    item.sortingOrder = renderer.sortingOrder;
    item.distance = (renderer.bounds().center - eye).sqrMagnitude();
    (item.queue > kLastOpaqueQueue ? transparent_ : opaque_).push_back(item);
}

void DrawListBuilder::emit(const Item& item, PreparedPass& out) {
    // Small cones have a mesh but go to the stream as well, so they can blend in one draw with
    // neighbouring sprites and text.
    if (!item.mesh || sharedShade(item)) {
        emitStream(item, out);
        return;
    }
    if (!out.batches.empty()) {
        DrawBatch& last = out.batches.back();
        // Stream batches have a null mesh and so never match. Any block on either side splits the
        // draw, even if both use the same one, because the instance carries only the matrix and
        // the tint.
        const bool same = last.mesh == item.mesh && last.subMesh == item.subMesh &&
                          last.shader == item.shader && last.material == item.material &&
                          last.mirrored == item.mirrored && last.fading == item.fading && !last.block &&
                          !item.block && item.instancing;
        if (same) {
            // The new instance lands right behind the batch's others, because a batch for any
            // other mesh would have become the last one.
            out.instances.push_back(instanceOf(*item.model, item.tint));
            ++last.instanceCount;
            return;
        }
    }
    DrawBatch batch;
    batch.shader = item.shader;
    batch.material = item.material;
    batch.block = item.block;
    batch.mesh = item.mesh;
    batch.subMesh = item.subMesh;
    // Read before the instance is pushed, so it points at that instance. With 5 instances present,
    // three equal meshes give firstInstance 5 and an instanceCount that grows from 1 to 3.
    batch.firstInstance = static_cast<std::uint32_t>(out.instances.size());
    batch.instanceCount = 1;
    batch.mirrored = item.mirrored;
    batch.fading = item.fading;
    out.instances.push_back(instanceOf(*item.model, item.tint));
    out.batches.push_back(batch);
}

void DrawListBuilder::emitStream(const Item& item, PreparedPass& out) {
    // These marks separate the item's geometry from what is already in the stream, so tinting and
    // shading touch only the new vertices.
    const std::size_t firstVertex = out.stream.vertices.size();
    const std::size_t firstIndex = out.stream.indexCount();
    const Texture* picture = appendGeometry(item, out.stream);
    // An item that added no indices, such as a particle renderer without a system, leaves no
    // batch.
    if (out.stream.indexCount() == firstIndex) return;
    tintVertices(out.stream, firstVertex, item.tint);
    DrawBatch batch;
    batch.shader = item.shader;
    batch.material = item.material;
    batch.block = item.block;
    batch.mainTexture = picture;
    batch.firstIndex = firstIndex;
    batch.indexCount = out.stream.indexCount() - firstIndex;
    // The shared draw is preferred. Outside it, a sprite overrides the main texture with its
    // picture and text uses the glyph atlas, while lines and particles keep the material's
    // texture.
    if (const auto shade = sharedShade(item)) {
        shadeVertices(out.stream, firstVertex, *shade);
        batch.texture = BatchTexture::Shared;
    } else if (item.renderer->kind() == RenderKind::Sprite) {
        batch.texture = BatchTexture::Override;
    } else if (item.renderer->kind() == RenderKind::Text) {
        batch.texture = BatchTexture::GlyphAtlas;
    }
    if (!out.batches.empty() && joinStream(out.batches.back(), batch)) return;
    out.batches.push_back(batch);
}

const Texture* DrawListBuilder::appendGeometry(const Item& item, Stream& stream) {
    // Only meshes that sharedShade accepted arrive here. The texture scale and offset go in with
    // the vertices because the shared draw has no such setting per item.
    if (item.mesh) {
        appendMesh(stream, *item.mesh, item.subMesh, *item.model, mainTextureScaleOffset(item));
        return nullptr;
    }
    switch (item.renderer->kind()) {
        case RenderKind::Sprite: {
            const auto& sprite = static_cast<const SpriteRenderer&>(*item.renderer);
            appendSprite(stream, sprite);
            return sprite.sprite() ? sprite.sprite()->texture().get() : nullptr;
        }
        case RenderKind::Line:
            appendLine(stream, static_cast<const LineRenderer&>(*item.renderer), eye_);
            return nullptr;
        case RenderKind::Text:
            appendTextMesh(stream, atlas_, static_cast<const TextMesh&>(*item.renderer));
            return nullptr;
        case RenderKind::Particles:
            if (ParticleSystem* system =
                    static_cast<const ParticleSystemRenderer&>(*item.renderer).system()) {
                const auto& visuals = particles_.update(*system, frame_, Time::frameTime());
                // Built along the camera's right and up axes, so the particles face this view.
                appendParticles(stream, *system, visuals, right_, up_);
            }
            return nullptr;
        default:
            return nullptr;
    }
}

std::optional<StreamShade> DrawListBuilder::sharedShade(const Item& item) const {
    // The block has already passed extraInputs, so a renderer that only changes its tint can still
    // share: its tint is in the vertices.
    if (item.block) return std::nullopt;
    if (item.mesh) {
        // Only small meshes: a cone is moved into world space on the CPU every frame.
        const bool cone = item.shader == coneShader_ &&
                          item.mesh->vertexCount() <= static_cast<int>(InstanceBake::kMaxVertices);
        return cone ? std::optional(StreamShade::FadeAlongU) : std::nullopt;
    }
    // Each kind qualifies only with its plain shader; a custom shader needs a draw of its own, as
    // particles do.
    switch (item.renderer->kind()) {
        case RenderKind::Sprite:
            return item.shader == spriteShader_ ? std::optional(StreamShade::Picture) : std::nullopt;
        case RenderKind::Text:
            return item.shader == textShader_ ? std::optional(StreamShade::Glyphs) : std::nullopt;
        case RenderKind::Line:
            return item.shader == lineShader_ ? std::optional(StreamShade::Plain) : std::nullopt;
        default:
            return std::nullopt;
    }
}

// As the renderer resolves "_MainTex" for a draw: material, then globals, then the shader's defaults (a
// cone joins the shared draw only without a block of its own inputs).
Vec4 DrawListBuilder::mainTextureScaleOffset(const Item& item) const {
    // The first source holding the name ends the search, and globals_ may be null.
    for (const ShaderValues* source : {&item.material->values(), globals_, &item.shader->defaults()}) {
        const ShaderValue* value = source ? source->find(Material::kMainTex) : nullptr;
        if (!value) continue;
        // A value that is not a texture also ends the search and yields a default TextureValue.
        const TextureValue t = asTexture(*value).value_or(TextureValue{});
        return {t.scale.x, t.scale.y, t.offset.x, t.offset.y};
    }
    // Scale 1 and offset 0 leave the texture coordinates as they are.
    return {1.0f, 1.0f, 0.0f, 0.0f};
}

}  // namespace platform::desktop
