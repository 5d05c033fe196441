#pragma once
// Colour and alpha kinds share one shape: a colour read and written through the target, the alpha kind
// changing only the alpha. Used by the renderer and the interface kinds.

#include "platform/math/Color.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform::tween::detail {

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

}  // namespace platform::tween::detail
