/*
 * Binds colour, alpha and field-of-view tweens to the engine objects they animate. Each material
 * or sprite call hands a getter and setter pair to the shared colour and alpha helpers, and a fade
 * uses the same pair as the colour tween. Material tweens then pass through heldByRenderer, which
 * records the owner of the material's instance as the tween's holder.
 */
#include "platform/tween/RenderTweens.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/tween/detail/ColorTweens.h"
#include "platform/tween/detail/TweenCore.h"

namespace platform::tween {
namespace {

Color materialColor(const Material& m) {
    return m.color();
}
void setMaterialColor(Material& m, Color c) {
    m.setColor(c);
}
Color spriteColor(const SpriteRenderer& r) {
    return r.color;
}
void setSpriteColor(SpriteRenderer& r, Color c) {
    r.color = c;
}

// A renderer's own material can outlive its renderer (other code may hold it), but its tweens must not:
// their callbacks were written for the renderer's object.
TweenHandle heldByRenderer(TweenHandle handle, const Ref<Material>& material) {
    // A handle without a body has nothing to mark and goes back unchanged.
    platform::detail::Tween* body = platform::detail::bodyOf(handle);
    if (body && material) body->holder = material->instanceOwner();
    return handle;
}

}  // namespace

TweenHandle colorTo(const Ref<Material>& material, Color to, float duration) {
    return heldByRenderer(detail::colorTween(material, materialColor, setMaterialColor, to, duration),
                          material);
}

TweenHandle fadeTo(const Ref<Material>& material, float alpha, float duration) {
    return heldByRenderer(detail::alphaTween(material, materialColor, setMaterialColor, alpha, duration),
                          material);
}

TweenHandle colorTo(const Ref<SpriteRenderer>& renderer, Color to, float duration) {
    return detail::colorTween(renderer, spriteColor, setSpriteColor, to, duration);
}

TweenHandle fadeTo(const Ref<SpriteRenderer>& renderer, float alpha, float duration) {
    return detail::alphaTween(renderer, spriteColor, setSpriteColor, alpha, duration);
}

TweenHandle fieldOfViewTo(const Ref<Camera>& camera, float degrees, float duration) {
    // Without a live camera the caller gets an empty handle.
    Camera* raw = liveTarget(camera, "A field-of-view tween");
    if (!raw) return {};
    // The lambdas hold a plain pointer that keeps nothing alive, so camera itself is passed along
    // as well.
    return tween::to<float>([raw] { return raw->fieldOfView(); }, [raw](float f) { raw->setFieldOfView(f); },
                            degrees, duration, camera);
}

}  // namespace platform::tween
