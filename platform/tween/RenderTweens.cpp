#include "platform/tween/RenderTweens.h"

#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/SpriteRenderer.h"

namespace platform::tween {
namespace {

// Colour and alpha kinds share one shape: a colour read and written through the target.
template <class T, class Get, class Set>
TweenHandle colorTween(const Ref<T>& target, Get get, Set set, Color to, float duration) {
    T* raw = liveTarget(target, "A colour or alpha tween");
    if (!raw) return {};
    return tween::to<Color>([raw, get] { return get(*raw); }, [raw, set](Color c) { set(*raw, c); }, to,
                            duration, target);
}

template <class T, class Get, class Set>
TweenHandle alphaTween(const Ref<T>& target, Get get, Set set, float alpha, float duration) {
    T* raw = liveTarget(target, "A colour or alpha tween");
    if (!raw) return {};
    return tween::to<float>([raw, get] { return get(*raw).a; },
                            [raw, get, set](float a) {
                                Color c = get(*raw);
                                c.a = a;
                                set(*raw, c);
                            },
                            alpha, duration, target);
}

Color materialColor(const Material& m) { return m.color(); }
void setMaterialColor(Material& m, Color c) { m.setColor(c); }
Color spriteColor(const SpriteRenderer& r) { return r.color; }
void setSpriteColor(SpriteRenderer& r, Color c) { r.color = c; }

}  // namespace

TweenHandle colorTo(const Ref<Material>& material, Color to, float duration) {
    return colorTween(material, materialColor, setMaterialColor, to, duration);
}

TweenHandle fadeTo(const Ref<Material>& material, float alpha, float duration) {
    return alphaTween(material, materialColor, setMaterialColor, alpha, duration);
}

TweenHandle colorTo(const Ref<SpriteRenderer>& renderer, Color to, float duration) {
    return colorTween(renderer, spriteColor, setSpriteColor, to, duration);
}

TweenHandle fadeTo(const Ref<SpriteRenderer>& renderer, float alpha, float duration) {
    return alphaTween(renderer, spriteColor, setSpriteColor, alpha, duration);
}

TweenHandle fieldOfViewTo(const Ref<Camera>& camera, float degrees, float duration) {
    Camera* raw = liveTarget(camera, "A field-of-view tween");
    if (!raw) return {};
    return tween::to<float>([raw] { return raw->fieldOfView(); }, [raw](float f) { raw->setFieldOfView(f); },
                            degrees, duration, camera);
}

}  // namespace platform::tween
