#pragma once
// Lays a UI text's styled runs out in its rectangle, as the toolkit's Text asks: lines broken at '\n' and
// wrapped at the rectangle's width (after spaces, and between CJK characters, which need none), each line
// placed by the alignment, the block as a whole too. Bold runs use DejaVu Sans Bold when the text has no
// font of its own; italic ones lean. Glyphs are rasterised at the size they show on screen.

#include "platform/backend/desktop/StreamGeometry.h"

namespace platform::ui {
struct UiDrawItem;
}

namespace platform::desktop {

class GlyphAtlas;

struct UiTextStyle {
    // Screen pixels per unit of the text's rectangle (how large glyphs are drawn).
    float pixelsPerUnit = 1.0f;
    // For bold runs without a font of their own; null: drawn regular.
    const Font* bold = nullptr;
};

void appendUiText(Stream& stream, GlyphAtlas& atlas, const ui::UiDrawItem& text, const UiTextStyle& style);

}  // namespace platform::desktop
