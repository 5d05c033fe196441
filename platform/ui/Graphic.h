#pragma once
// Something a canvas draws: an image, a raw image or a text. Its colour's alpha is its opacity; canvas
// groups above multiply in. A graphic is a raycast target unless told otherwise: while active and enabled
// it takes the pointer over its rectangle, at any alpha, and hides what lies behind it from the pointer.

#include "platform/math/Color.h"
#include "platform/object/Object.h"
#include "platform/ui/RectTransform.h"

namespace platform::ui {

class Canvas;

namespace detail {
struct UiTypes;
}

class Graphic : public Behaviour {
public:
    Color color() const { return color_; }
    void setColor(Color color) { color_ = color; }
    bool raycastTarget() const { return raycastTarget_; }
    void setRaycastTarget(bool on) { raycastTarget_ = on; }

    // A second alpha that controls set for their looks (a toggle's check mark), so the colour game code
    // sets stays its own.
    float rendererAlpha() const { return rendererAlpha_; }
    void setRendererAlpha(float alpha) { rendererAlpha_ = alpha; }
    // The colour it draws with: the alpha times the renderer alpha times the canvas groups' alpha.
    Color drawColor() const;

    // Added with the graphic when the object has none.
    RectTransform& rectTransform() const;
    // The nearest canvas above it (itself included), active ones only; null outside a canvas.
    Canvas* canvas() const;

    // A point inside the rectangle (local space) hits unless a graphic says otherwise.
    virtual bool hitsLocalPoint(Vec2 /*local*/) const { return true; }

    void onCreate() override;

protected:
    Graphic() = default;

private:
    friend struct detail::UiTypes;

    Color color_ = Color::white();
    bool raycastTarget_ = true;
    float rendererAlpha_ = 1.0f;
    mutable Ref<RectTransform> rect_;
};

}  // namespace platform::ui
