/*
 * Turns the toolkit's draw items into passes and hands them to the renderer. prepare() walks the
 * items in order and opens a new pass whenever the camera changes; addImage and addText append
 * geometry to that pass's stream, and addBatch records which indices belong to which picture.
 * draw() then submits the passes in the same order, which is what keeps later items on top. The
 * passes are kept between frames so that their buffers can be reused.
 */
#include "platform/backend/desktop/UiDrawer.h"

#include "platform/backend/desktop/GlRenderBackend.h"
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/UiText.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Font.h"
#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/ui/DrawList.h"

namespace platform::desktop {
namespace {

constexpr const char* kBoldFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";

// How many screen pixels one unit of the item's local space spans.
float pixelsPerUnit(const ui::UiDrawItem& item, const Camera* camera) {
    // Measures how far a step of one unit along local x travels, so only the horizontal scale
    // counts. Without a camera world units already are pixels; with one, both ends are projected
    // first and depth is dropped.
    const Vec3 origin = item.localToWorld.multiplyPoint3x4(Vec3::zero());
    const Vec3 across = item.localToWorld.multiplyPoint3x4(Vec3::right());
    if (!camera) return (across - origin).magnitude();
    const Vec3 a = camera->worldToScreenPoint(origin);
    const Vec3 b = camera->worldToScreenPoint(across);
    return Vec2(b.x - a.x, b.y - a.y).magnitude();
}

// The item's uv (across its picture) as texture coordinates.
Vec2 textureUv(const ui::UiDrawItem& item, Vec2 uv) {
    // Only a sprite image needs converting, because its uv runs across the sprite and not the
    // whole texture. With a rect at x 32, 64 wide, on a texture 256 wide, u = 0.5 becomes (32 +
    // 32) / 256 = 0.25.
    if (item.kind != ui::UiDrawItem::Kind::Image || !item.sprite || !item.sprite->texture()) return uv;
    const Rect r = item.sprite->rect();
    const auto& t = *item.sprite->texture();
    return {(r.x + uv.x * r.width) / static_cast<float>(t.width()),
            (r.y + uv.y * r.height) / static_cast<float>(t.height())};
}

}  // namespace

UiDrawer::UiDrawer(GlyphAtlas& atlas) : atlas_(atlas), material_(Material::create(Shader::find("sprite"))) {
    // A missing font file is not fatal: bold_ stays null, and the text layout then falls back to
    // the regular font.
    bold_ = loadFont(kBoldFont);
    if (!bold_) log::warning("Bold interface text is drawn regular");
}

UiDrawer::~UiDrawer() = default;

Mat4 UiDrawer::pixelProjection(int width, int height) {
    // On a screen 1920 wide, x = 0 maps to -1 and x = 1920 to 2 - 1 = 1. The size is held at 1 or
    // more so that an empty window does not divide by zero.
    Mat4 m = Mat4::zero();
    m(0, 0) = 2.0f / static_cast<float>(std::max(width, 1));
    m(1, 1) = 2.0f / static_cast<float>(std::max(height, 1));
    m(0, 3) = -1.0f;
    m(1, 3) = -1.0f;
    m(3, 3) = 1.0f;  // z flattens to 0: the interface is drawn in order, not by depth
    return m;
}

void UiDrawer::prepare(const std::vector<ui::UiDrawItem>& items, int /*width*/, int /*height*/,
                       std::vector<UiPass>& out) {
    // Passes are emptied, not freed, so their buffers are reused frame after frame.
    std::size_t used = 0;
    for (const ui::UiDrawItem& item : items) {
        const Camera* camera = item.canvas ? item.canvas->eventCamera() : nullptr;
        // Compares with the previous pass only. Items whose cameras alternate get a pass for each
        // change, since gathering them by camera would alter what covers what.
        if (used == 0 || out[used - 1].camera != camera) {
            if (used == out.size()) out.emplace_back();
            out[used].camera = camera;
            out[used].pass.clear();
            ++used;
        }
        PreparedPass& pass = out[used - 1].pass;
        if (item.kind == ui::UiDrawItem::Kind::Text) {
            addText(item, pass, pixelsPerUnit(item, camera));
        } else {
            addImage(item, pass);
        }
    }
    // Drops passes left over from a frame that needed more of them; otherwise draw() would show
    // their old contents again.
    out.resize(used);
}

void UiDrawer::addImage(const ui::UiDrawItem& item, PreparedPass& pass) {
    if (item.vertices.empty() || item.triangles.empty()) return;
    // Both counts must be read before anything is appended: they mark where this item's batch
    // begins and what its indices are offset by.
    const std::size_t firstIndex = pass.stream.indexCount();
    const auto base = static_cast<std::uint32_t>(pass.stream.vertices.size());
    const Color32 c(item.color);
    const Texture* picture = item.kind == ui::UiDrawItem::Kind::Image
                                 ? (item.sprite ? item.sprite->texture().get() : nullptr)
                                 : item.texture.get();
    // A plain rectangle reads the atlas's solid patch, which shows as white just as no picture does, so
    // panels and the labels on them share draws.
    const Vec2 solid(atlas_.solidU(), atlas_.solidV());
    for (const ui::UiVertex& v : item.vertices) {
        const Vec2 uv = picture ? textureUv(item, v.uv) : solid;
        // Positions are copied as they are, unlike text, whose corners go through localToWorld
        // during layout. All vertices take the item's single colour.
        pass.stream.vertices.push_back(GpuVertex{{v.position.x, v.position.y, v.position.z},
                                                 {0, 0, -1},
                                                 {uv.x, uv.y},
                                                 {0, 0},
                                                 {c.r, c.g, c.b, c.a}});
    }
    for (std::uint32_t i : item.triangles) pass.stream.indices.push_back(base + i);
    // The atlas batch passes a null texture, exactly as addText does, and this match lets panels
    // and labels merge.
    addBatch(pass, picture ? BatchTexture::Override : BatchTexture::GlyphAtlas, picture, firstIndex);
}

void UiDrawer::addText(const ui::UiDrawItem& item, PreparedPass& pass, float pixelsPerUnit) {
    const std::size_t firstIndex = pass.stream.indexCount();
    appendUiText(pass.stream, atlas_, item, UiTextStyle{pixelsPerUnit, bold_.get()});
    addBatch(pass, BatchTexture::GlyphAtlas, nullptr, firstIndex);
}

void UiDrawer::addBatch(PreparedPass& pass, BatchTexture kind, const Texture* texture,
                        std::size_t firstIndex) {
    const std::size_t count = pass.stream.indexCount() - firstIndex;
    if (count == 0) return;
    if (!pass.batches.empty()) {
        DrawBatch& last = pass.batches.back();
        // Merges only with the last batch and only when the indices follow on directly. A panel
        // with indices 0 to 5 and a label with 6 to 29 become one batch of 30, while pictures A,
        // B, A stay three batches so that their order holds.
        if (last.texture == kind && last.mainTexture == texture &&
            last.firstIndex + last.indexCount == firstIndex) {
            last.indexCount += count;
            return;
        }
    }
    DrawBatch batch;
    batch.shader = material_->shader().get();
    batch.material = material_.get();
    batch.texture = kind;
    batch.mainTexture = texture;
    batch.firstIndex = firstIndex;
    batch.indexCount = count;
    pass.batches.push_back(batch);
}

void UiDrawer::draw(GlRenderBackend& backend, int width, int height) {
    prepare(ui::collectDrawItems(), width, height, passes_);
    if (passes_.empty()) return;
    // Comes before the first pass so that interface seen through a camera is not hidden behind the
    // scene, and is skipped when there is nothing to draw.
    backend.clearFrameDepth();
    for (const UiPass& p : passes_) {
        if (p.camera) {
            backend.drawPass(p.pass, p.camera->worldToCameraMatrix(), p.camera->projectionMatrix());
        } else {
            backend.drawPass(p.pass, Mat4::identity(), pixelProjection(width, height));
        }
    }
}

}  // namespace platform::desktop
