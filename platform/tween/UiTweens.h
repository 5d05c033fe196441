#pragma once
// Tween kinds on the interface: a rect's anchored position, a graphic's colour and alpha (images, texts),
// a canvas group's alpha and an image's fill amount. Each dies with its widget. killAll on a rect transform
// or on its object's transform finds the anchored-position tweens and the transform tweens alike.

#include "platform/math/Color.h"
#include "platform/math/Vec2.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
namespace ui {
class CanvasGroup;
class Graphic;
class Image;
class RectTransform;
}  // namespace ui

namespace tween {

TweenHandle anchorPosTo(const Ref<ui::RectTransform>& rect, Vec2 to, float duration);
TweenHandle anchorPosYTo(const Ref<ui::RectTransform>& rect, float y, float duration);
TweenHandle colorTo(const Ref<ui::Graphic>& graphic, Color to, float duration);
TweenHandle fadeTo(const Ref<ui::Graphic>& graphic, float alpha, float duration);
TweenHandle fadeTo(const Ref<ui::CanvasGroup>& group, float alpha, float duration);
TweenHandle fillTo(const Ref<ui::Image>& image, float amount, float duration);

}  // namespace tween
}  // namespace platform
