#pragma once
// What the canvases show this frame, bottom first, for a render back-end to draw: every active, enabled
// graphic under an active, enabled canvas, in the pointer's stacking order (sorting layers, then
// hierarchy). Images and raw images come as triangles in world space; texts as styled runs with the
// rectangle they are laid out in, for the back-end's own glyph layout.

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec3.h"
#include "platform/ui/Alignment.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Text.h"

namespace platform {
class Font;
class Sprite;
class Texture;
}  // namespace platform

namespace platform::ui {

class Graphic;

struct UiVertex {
    Vec3 position;  // world space
    // Across the picture: (0, 0) at its lower-left corner, (1, 1) at its upper right (a sprite's rectangle,
    // or a raw image's uv rectangle).
    Vec2 uv;
};

struct UiDrawItem {
    enum class Kind { Image, RawImage, Text };

    Kind kind = Kind::Image;
    const Graphic* graphic = nullptr;
    // The canvas of its sorting layer: how it is projected (overlay, camera, world).
    const Canvas* canvas = nullptr;
    // Alpha includes the renderer alpha and the canvas groups.
    Color color;

    // Images: the sprite (null: a plain rectangle of the colour); raw images: the texture (null: plain).
    std::shared_ptr<Sprite> sprite;
    std::shared_ptr<Texture> texture;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> triangles;

    // Texts (font null: the engine's UI font).
    std::vector<TextRun> runs;
    std::shared_ptr<Font> font;
    TextAnchor alignment = TextAnchor::UpperLeft;
    float lineSpacing = 1.0f;
    Rect rect;  // local space
    Mat4 localToWorld;
};

// Root canvases follow the screen first. Empty fills and empty texts are left out.
std::vector<UiDrawItem> collectDrawItems();

}  // namespace platform::ui
