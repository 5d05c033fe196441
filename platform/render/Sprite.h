#pragma once
// A rectangle of a texture drawn as a flat image (UI images, sprite renderers). Sizes in world units are
// pixels / pixelsPerUnit; the pivot is the point of the rectangle at the object's origin. Resources loads a
// sprite by path from the image itself ("UISkins/frog" is "UISkins/frog.png"); an optional side file
// "UISkins/frog.png.json" gives its pivot, border and pixels per unit.

#include <memory>
#include <string>

#include "platform/math/Bounds.h"
#include "platform/math/Rect.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec4.h"
#include "platform/object/Ref.h"
#include "platform/render/Texture.h"

namespace platform {

class Sprite final : public RefTarget, public std::enable_shared_from_this<Sprite> {
public:
    static constexpr float kDefaultPixelsPerUnit = 100.0f;

    // `rect` is in texture pixels from the bottom left and is clipped to the texture; pivot is normalised
    // (0.5, 0.5 = centre); border is the 9-slice inset in pixels (left, bottom, right, top). A null
    // texture logs an error and gives null; a non-positive pixelsPerUnit falls back to the default.
    static std::shared_ptr<Sprite> create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vec2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = kDefaultPixelsPerUnit, Vec4 border = {});
    // The whole texture, centred.
    static std::shared_ptr<Sprite> fromTexture(std::shared_ptr<Texture> texture);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    Rect rect() const { return rect_; }
    Vec2 pivot() const { return pivot_; }
    Vec4 border() const { return border_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Size in world units.
    Vec2 size() const { return rect_.size() / pixelsPerUnit_; }
    // In the sprite's local space (z extent 0), around the pivot.
    Bounds bounds() const;

private:
    Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot, float pixelsPerUnit, Vec4 border);

    std::string name_;
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vec2 pivot_;
    float pixelsPerUnit_;
    Vec4 border_;
};

// A PNG as a whole-image sprite. An optional "<file>.json" beside it ({"pivot": [x, y], "border": [l, b, r,
// t], "pixelsPerUnit": n}) sets the rest; a bad side file logs a warning and keeps the defaults. A missing or
// bad PNG logs an error and gives null.
std::shared_ptr<Sprite> loadSpritePng(const std::string& filePath);
// The same from an already decoded image and the path of its side file.
std::shared_ptr<Sprite> spriteWithSettings(std::shared_ptr<Texture> texture, const std::string& sideFile);

}  // namespace platform
