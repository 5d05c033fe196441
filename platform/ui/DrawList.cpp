#include "platform/ui/DrawList.h"

#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/UiSystem.h"

namespace platform::ui {
namespace {

Vec2 across(const Rect& r, Vec2 local) {
    return {r.width != 0.0f ? (local.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (local.y - r.y) / r.height : 0.0f};
}

// A fan over a convex or star-shaped outline (fills sweep around their first vertex).
void addOutline(UiDrawItem& item, const Graphic& g, const std::vector<Vec2>& outline, const Rect& uvSpace) {
    const Mat4& toWorld = g.transform().localToWorldMatrix();
    Rect r = g.rectTransform().rect();
    for (Vec2 p : outline) {
        Vec2 t = across(r, p);
        item.vertices.push_back({toWorld.multiplyPoint3x4({p.x, p.y, 0.0f}),
                                 {uvSpace.x + t.x * uvSpace.width, uvSpace.y + t.y * uvSpace.height}});
    }
    for (std::uint32_t i = 1; i + 1 < outline.size(); ++i) item.triangles.insert(item.triangles.end(), {0, i, i + 1});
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
        addOutline(item, g, image->shownPolygon(), {0.0f, 0.0f, 1.0f, 1.0f});
        return !item.triangles.empty();
    }
    if (auto* raw = dynamic_cast<const RawImage*>(&g)) {
        item.kind = UiDrawItem::Kind::RawImage;
        item.texture = raw->texture();
        addOutline(item, g, cornersOf(g.rectTransform().rect()), raw->uvRect());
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
            if (entry.canvas != layer.canvas && !entry.canvas->isActiveAndEnabled()) continue;
            UiDrawItem item;
            item.canvas = layer.canvas;
            if (describe(*entry.graphic, item)) items.push_back(std::move(item));
        }
    }
    return items;
}

}  // namespace platform::ui
