#pragma once
// A sprite drawn into the rectangle, tinted by the colour. Without a sprite it is a plain rectangle of
// the colour (full-screen shields and panels are). A filled image shows only part of itself: a share of
// its width or height, or a sector swept around its centre, a corner or an edge's midpoint.

#include <memory>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/math/Rect.h"
#include "platform/ui/Graphic.h"

namespace platform {
class Sprite;
}

namespace platform::ui {

enum class ImageType { Simple, Sliced, Tiled, Filled };
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };
MEADOWRAID_ENUM(ImageType, {"Simple", ImageType::Simple}, {"Sliced", ImageType::Sliced},
                {"Tiled", ImageType::Tiled}, {"Filled", ImageType::Filled})
MEADOWRAID_ENUM(FillMethod, {"Horizontal", FillMethod::Horizontal}, {"Vertical", FillMethod::Vertical},
                {"Radial90", FillMethod::Radial90}, {"Radial180", FillMethod::Radial180},
                {"Radial360", FillMethod::Radial360})

// Fill origins, by method:
//   Horizontal: 0 left, 1 right.   Vertical: 0 bottom, 1 top.
//   Radial90 (around a corner):           0 bottom left, 1 top left, 2 top right, 3 bottom right.
//   Radial180 (around an edge's middle):  0 bottom, 1 left, 2 top, 3 right.
//   Radial360 (around the centre, sweeping from the middle of that side): 0 bottom, 1 right, 2 top, 3 left.
int fillOriginCount(FillMethod method);

// The part of `rect` a fill shows, as a convex polygon in counter-clockwise order (empty when nothing
// shows). Radial fills sweep clockwise or counter-clockwise from the origin.
std::vector<Vec2> fillPolygon(const Rect& rect, FillMethod method, int origin, float amount, bool clockwise);

namespace detail {
struct UiTypes;
}

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void setSprite(std::shared_ptr<Sprite> sprite) { sprite_ = std::move(sprite); }

    ImageType type() const { return type_; }
    void setType(ImageType type) { type_ = type; }
    FillMethod fillMethod() const { return fillMethod_; }
    // Resets the origin when it does not exist for the new method.
    void setFillMethod(FillMethod method);
    int fillOrigin() const { return fillOrigin_; }
    // An origin the method does not have is refused with a warning.
    void setFillOrigin(int origin);
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1]; a non-finite amount is refused with a warning.
    void setFillAmount(float amount);
    bool fillClockwise() const { return fillClockwise_; }
    void setFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
    bool preserveAspect() const { return preserveAspect_; }
    void setPreserveAspect(bool on) { preserveAspect_ = on; }

    // Where the picture goes, local space: the rectangle, narrowed to the sprite's shape around the pivot
    // when the aspect is preserved.
    Rect drawnRect() const;
    // The shown part of the drawn rectangle (all of it unless filled).
    std::vector<Vec2> shownPolygon() const;

private:
    friend struct detail::UiTypes;

    std::shared_ptr<Sprite> sprite_;
    ImageType type_ = ImageType::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1.0f;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

}  // namespace platform::ui
