/*
 * Works out a graphic's drawn colour and keeps its RectTransform in rect_, filled at creation and
 * looked up again whenever that reference is empty.
 */
#include "platform/ui/Graphic.h"

#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"

namespace platform::ui {

Color Graphic::drawColor() const {
    Color c = color_;
    // Opacities multiply: 0.8 with a renderer alpha of 0.5 under groups at 0.5 gives 0.2.
    c.a *= rendererAlpha_ * CanvasGroup::alphaAt(object());
    return c;
}

RectTransform& Graphic::rectTransform() const {
    if (RectTransform* rect = rect_.get()) return *rect;
    RectTransform& rect = RectTransform::of(object());
    rect_ = &rect;
    return rect;
}

Canvas* Graphic::canvas() const {
    return getComponentInParent<Canvas>();
}

void Graphic::onCreate() {
    rectTransform();
}

}  // namespace platform::ui
