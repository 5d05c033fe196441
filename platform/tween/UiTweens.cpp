/*
 * Builds interface tweens from a getter, a setter and an end value handed to tween::to. Each maker
 * first gets a raw pointer from liveTarget and returns an empty handle when there is none. The
 * closures hold that raw pointer, so the Ref passed along as the target is what ties the tween to
 * the widget's life.
 */
#include "platform/tween/UiTweens.h"

#include "platform/tween/detail/ColorTweens.h"
#include "platform/tween/detail/TweenCore.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace platform::tween {
namespace {

Color graphicColor(const ui::Graphic& g) {
    return g.color();
}
void setGraphicColor(ui::Graphic& g, Color c) {
    g.setColor(c);
}

// An interface object's rect transform and transform are one target for killAll.
TweenHandle aliasedToTransform(TweenHandle handle, ui::RectTransform& rect) {
    // killAll compares its argument with both target and alias, so the transform finds this tween
    // although the rect is its target.
    if (platform::detail::Tween* body = platform::detail::bodyOf(handle))
        body->alias = Ref<RefTarget>(&rect.transform());
    return handle;
}

}  // namespace

TweenHandle anchorPosTo(const Ref<ui::RectTransform>& rect, Vec2 to, float duration) {
    ui::RectTransform* raw = liveTarget(rect, "An anchored-position tween");
    if (!raw) return {};
    return aliasedToTransform(
        tween::to<Vec2>([raw] { return raw->anchoredPosition(); },
                        [raw](Vec2 p) { raw->setAnchoredPosition(p); }, to, duration, rect),
        *raw);
}

TweenHandle anchorPosYTo(const Ref<ui::RectTransform>& rect, float y, float duration) {
    ui::RectTransform* raw = liveTarget(rect, "An anchored-position tween");
    if (!raw) return {};
    // The setter reads x afresh at each write, so an x changed elsewhere while this runs is kept.
    return aliasedToTransform(
        tween::to<float>([raw] { return raw->anchoredPosition().y; },
                         [raw](float v) { raw->setAnchoredPosition(Vec2(raw->anchoredPosition().x, v)); }, y,
                         duration, rect),
        *raw);
}

TweenHandle colorTo(const Ref<ui::Graphic>& graphic, Color to, float duration) {
    // Writes the whole colour, alpha included, so a fadeTo running on the same graphic competes
    // with it for the alpha.
    return detail::colorTween(graphic, graphicColor, setGraphicColor, to, duration);
}

TweenHandle fadeTo(const Ref<ui::Graphic>& graphic, float alpha, float duration) {
    // Each step takes the current colour and replaces its alpha, so other channels may change
    // meanwhile.
    return detail::alphaTween(graphic, graphicColor, setGraphicColor, alpha, duration);
}

TweenHandle fadeTo(const Ref<ui::CanvasGroup>& group, float alpha, float duration) {
    ui::CanvasGroup* raw = liveTarget(group, "A canvas-group alpha tween");
    if (!raw) return {};
    return tween::to<float>([raw] { return raw->alpha(); }, [raw](float a) { raw->setAlpha(a); }, alpha,
                            duration, group);
}

TweenHandle fillTo(const Ref<ui::Image>& image, float amount, float duration) {
    ui::Image* raw = liveTarget(image, "An image fill tween");
    if (!raw) return {};
    return tween::to<float>([raw] { return raw->fillAmount(); }, [raw](float f) { raw->setFillAmount(f); },
                            amount, duration, image);
}

}  // namespace platform::tween
