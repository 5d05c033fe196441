#pragma once
// Tween kinds on what the renderer draws: a material's main colour and alpha (the tween dies with the
// material, and a tween on a renderer's own instance also dies with that renderer, even while other code
// still holds the material), a sprite renderer's colour and alpha, a camera's field of view.
// killAll(material) finds the material's tweens.

#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {

class Camera;
class Material;
class SpriteRenderer;

namespace tween {

TweenHandle colorTo(const Ref<Material>& material, Color to, float duration);
TweenHandle fadeTo(const Ref<Material>& material, float alpha, float duration);
TweenHandle colorTo(const Ref<SpriteRenderer>& renderer, Color to, float duration);
TweenHandle fadeTo(const Ref<SpriteRenderer>& renderer, float alpha, float duration);
TweenHandle fieldOfViewTo(const Ref<Camera>& camera, float degrees, float duration);

}  // namespace tween
}  // namespace platform
