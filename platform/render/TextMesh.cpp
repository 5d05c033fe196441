/*
 * Measures a text label from its font and places the resulting box around the object's origin
 * according to the anchor. bounds() builds on localSize(), which falls back to the built-in font
 * and gives zero size when there is no font or no text.
 */
#include "platform/render/TextMesh.h"

#include <algorithm>

#include "platform/assets/FieldCodec.h"

namespace platform {

std::shared_ptr<Font> TextMesh::font() const {
    return font_ ? font_ : Font::builtin();
}

Vec2 TextMesh::localSize() const {
    const auto f = font();
    if (!f || text_.empty()) return Vec2::zero();
    // A font pixel is a tenth of characterSize in world units.
    const auto px = static_cast<float>(std::max(fontSize, 1));
    const float unit = characterSize / 10.0f;
    // A trailing newline counts as a further line, so "a\n" is two lines high.
    const auto lines = 1 + std::count(text_.begin(), text_.end(), '\n');
    return {f->measure(text_, px) * unit, f->lineHeight(px) * static_cast<float>(lines) * unit};
}

Bounds TextMesh::bounds() const {
    const Vec2 size = localSize();
    // This relies on TextAnchor listing its values row by row in threes; reordering them would
    // misplace text. UpperRight is 2, so column 2 and row 0, which puts the centre half a width
    // left of the origin and half a height below it.
    const int a = static_cast<int>(anchor);
    // Column 0 is left-anchored (text to the right of the origin), row 0 top-anchored (text below it).
    const float x = (1 - a % 3) * 0.5f * size.x;
    const float y = (a / 3 - 1) * 0.5f * size.y;
    const Vec3 center = transform().transformPoint(Vec3(x, y, 0.0f));
    const Vec3 scale = transform().lossyScale();
    // A mirrored object has a negative scale, which would otherwise give negative extents.
    return Bounds(center, Vec3(size.x * 0.5f * std::abs(scale.x), size.y * 0.5f * std::abs(scale.y), 0.0f));
}

void TextMesh::describe(TypeBuilder<TextMesh>& type) {
    type.inherits<Renderer>();
    type.field("text", &TextMesh::text_);
    type.field("font", &TextMesh::font_);
    type.field("color", &TextMesh::color);
    type.field("characterSize", &TextMesh::characterSize);
    type.field("fontSize", &TextMesh::fontSize);
    type.field("anchor", &TextMesh::anchor);
}

MEADOWRAID_TYPE(TextMesh, "TextMesh") {
    TextMesh::describe(type);
}

}  // namespace platform
