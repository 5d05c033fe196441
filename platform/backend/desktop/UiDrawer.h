#pragma once
// Draws the interface over the frame: the toolkit's draw items, bottom first, in screen pixels for overlay
// canvases and through their camera for camera and world canvases (drawn after the scene, over it).
// Neighbouring items with the same picture and projection share a draw (plain rectangles and text count as
// one picture, the glyph atlas); canvas-group alpha and image fills arrive already applied in the items.

#include <memory>
#include <vector>

#include "platform/backend/desktop/DrawList.h"
#include "platform/math/Mat4.h"

namespace platform {
class Camera;
class Font;
class Material;
}  // namespace platform

namespace platform::ui {
struct UiDrawItem;
}

namespace platform::desktop {

class GlRenderBackend;
class GlyphAtlas;

struct UiPass {
    const Camera* camera = nullptr;  // null: screen pixels
    PreparedPass pass;
};

class UiDrawer {
public:
    explicit UiDrawer(GlyphAtlas& atlas);
    ~UiDrawer();

    // The passes for these items on a screen of this many pixels, bottom first.
    void prepare(const std::vector<ui::UiDrawItem>& items, int width, int height, std::vector<UiPass>& out);
    // The overlay hook of the renderer: collects this frame's items and draws them.
    void draw(GlRenderBackend& backend, int width, int height);

    // Screen pixels to clip space, for overlay passes.
    static Mat4 pixelProjection(int width, int height);

private:
    void addImage(const ui::UiDrawItem& item, PreparedPass& pass);
    void addText(const ui::UiDrawItem& item, PreparedPass& pass, float pixelsPerUnit);
    void addBatch(PreparedPass& pass, BatchTexture kind, const Texture* texture, std::size_t firstIndex);

    GlyphAtlas& atlas_;
    std::shared_ptr<Material> material_;
    std::shared_ptr<Font> bold_;
    std::vector<UiPass> passes_;
};

}  // namespace platform::desktop
