/*
 * Turns the graphics in the UI system's layers into draw items, keeping the order in which refresh
 * returns them. collectDrawItems skips whatever is inactive and has describe fill one item per
 * graphic. Pictures become world-space triangles through addOutline or addSliced, while texts pass
 * on their runs, rectangle and matrix. An item for which describe returns false is dropped.
 */
#include "platform/ui/DrawList.h"

#include <algorithm>
#include <array>

#include "platform/render/Sprite.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

// Gives a local point as a fraction of the rectangle: x = 0 in one that starts at -50 and is 100
// wide gives 0.5. A side of zero length gives 0 instead of a division by zero.
Vec2 across(const Rect& r, Vec2 local) {
    return {r.width != 0.0f ? (local.x - r.x) / r.width : 0.0f,
            r.height != 0.0f ? (local.y - r.y) / r.height : 0.0f};
}

// A fan over a convex or star-shaped outline (fills sweep around their first vertex). The picture spans
// `r` (local space), its uv rectangle `uvSpace`.
void addOutline(UiDrawItem& item, const Graphic& g, const std::vector<Vec2>& outline, const Rect& r,
                const Rect& uvSpace) {
    const Mat4& toWorld = g.transform().localToWorldMatrix();
    for (Vec2 p : outline) {
        Vec2 t = across(r, p);
        item.vertices.push_back({toWorld.multiplyPoint3x4({p.x, p.y, 0.0f}),
                                 {uvSpace.x + t.x * uvSpace.width, uvSpace.y + t.y * uvSpace.height}});
    }
    // Four points give (0, 1, 2) and (0, 2, 3). Fewer than three give no triangle, and adding to i
    // rather than subtracting from the unsigned size keeps an empty outline from wrapping round.
    for (std::uint32_t i = 1; i + 1 < outline.size(); ++i)
        item.triangles.insert(item.triangles.end(), {0, i, i + 1});
}

// Nine patches: the corners keep the sprite's border size (in canvas units, a hundred per world unit of the
// sprite), the edges stretch one way and the middle both; borders wider than the rectangle shrink to fit.
void addSliced(UiDrawItem& item, const Graphic& g, const Sprite& sprite, const Rect& r) {
    Vec4 border = sprite.border();
    Vec2 pixels = sprite.rect().size();
    // The uvs below divide by these sizes. Leaving early adds no triangles, so describe drops the
    // item.
    if (pixels.x <= 0.0f || pixels.y <= 0.0f) return;
    // At 100 pixels per unit a border pixel is 1 canvas unit; at 200 it is 0.5.
    float unitsPerPixel = 100.0f / sprite.pixelsPerUnit();
    float left = border.x * unitsPerPixel;
    float bottom = border.y * unitsPerPixel;
    float right = border.z * unitsPerPixel;
    float top = border.w * unitsPerPixel;
    // Borders of 30 and 30 in a width of 40 are scaled by 40 / 60 to 20 each, leaving a middle of
    // no width. The test for a sum above zero guards the division.
    float fitX = left + right > r.width && left + right > 0.0f ? r.width / (left + right) : 1.0f;
    float fitY = bottom + top > r.height && bottom + top > 0.0f ? r.height / (bottom + top) : 1.0f;
    const std::array<float, 4> xs = {r.xMin(), r.xMin() + left * fitX, r.xMax() - right * fitX, r.xMax()};
    const std::array<float, 4> ys = {r.yMin(), r.yMin() + bottom * fitY, r.yMax() - top * fitY, r.yMax()};
    // The uvs use the border in sprite pixels, not the shrunk size, so a squeezed corner still
    // shows its whole part of the picture: 16 of 64 pixels ends at 0.25.
    const std::array<float, 4> us = {0.0f, border.x / pixels.x, 1.0f - border.z / pixels.x, 1.0f};
    const std::array<float, 4> vs = {0.0f, border.y / pixels.y, 1.0f - border.w / pixels.y, 1.0f};
    const Mat4& toWorld = g.transform().localToWorldMatrix();
    for (int row = 0; row < 4; ++row) {
        for (int column = 0; column < 4; ++column) {
            item.vertices.push_back(
                {toWorld.multiplyPoint3x4({xs[column], ys[row], 0.0f}), {us[column], vs[row]}});
        }
    }
    for (std::uint32_t row = 0; row < 3; ++row) {
        for (std::uint32_t column = 0; column < 3; ++column) {
            // Vertices lie four to a row, so at + 4 is the one directly above: row 1, column 2
            // starts at 6 and gives (6, 7, 11) and (6, 11, 10).
            std::uint32_t at = row * 4 + column;
            item.triangles.insert(item.triangles.end(), {at, at + 1, at + 5, at, at + 5, at + 4});
        }
    }
}

std::vector<Vec2> cornersOf(const Rect& r) {
    return {{r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
}

bool describe(const Graphic& g, UiDrawItem& item) {
    item.graphic = &g;
    item.color = g.drawColor();
    if (auto* image = dynamic_cast<const Image*>(&g)) {
        item.kind = UiDrawItem::Kind::Image;
        item.sprite = image->sprite();
        // A sliced image without a sprite has no borders to read, so it takes the outline path as
        // well.
        if (image->type() == ImageType::Sliced && item.sprite) {
            addSliced(item, g, *item.sprite, g.rectTransform().rect());
        } else {
            // The uvs are measured across drawnRect, not across the polygon, so a partial fill
            // cuts the picture off instead of squeezing it.
            addOutline(item, g, image->shownPolygon(), image->drawnRect(), {0.0f, 0.0f, 1.0f, 1.0f});
        }
        return !item.triangles.empty();
    }
    if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
        item.kind = UiDrawItem::Kind::RawImage;
        item.texture = raw->texture();
        Rect r = g.rectTransform().rect();
        addOutline(item, g, cornersOf(r), r, raw->uvRect());
        return true;
    }
    if (auto* text = dynamic_cast<const Text*>(&g)) {
        item.kind = UiDrawItem::Kind::Text;
        item.runs = text->runs();
        item.font = text->font();
        item.alignment = text->alignment();
        item.lineSpacing = text->lineSpacing();
        item.rect = g.rectTransform().rect();
        item.localToWorld = g.transform().localToWorldMatrix();
        return !item.runs.empty();
    }
    return false;
}

}  // namespace

std::vector<UiDrawItem> collectDrawItems() {
    std::vector<UiDrawItem> items;
    detail::UiSystem* ui = detail::UiSystem::current();
    if (!ui) return items;
    for (const detail::UiSystem::Layer& layer : ui->refresh()) {
        if (!layer.canvas->isActiveAndEnabled()) continue;
        for (const detail::UiSystem::Entry& entry : layer.graphics) {
            if (!entry.graphic->isActiveAndEnabled()) continue;
            // A graphic may sit on a nested canvas that draws within this layer; that canvas must
            // be active as well as the layer's own.
            if (entry.canvas != layer.canvas && !entry.canvas->isActiveAndEnabled()) continue;
            UiDrawItem item;
            item.canvas = layer.canvas;
            if (describe(*entry.graphic, item)) items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace platform::ui
