#pragma once
// A blink: every material of the renderers on this object and below fades its alpha back and forth a few
// times. The shoes and the mowing car blink this way before they go. Only the first completed blink of a
// component's life calls back: callBacked is never cleared, and a component whose renderers have no
// material never calls back at all (content gives every blinking object a material).

#include <vector>

#include "platform/engine/MainThread.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Renderer.h"
#include "platform/tween/Tween.h"

namespace Kivo {

class FadeLoop : public platform::Behaviour {
public:
    // Editor-set.
    int loop = 5;
    float duration = 0.2f;
    float alpha = 0.2f;

    // Every renderer on the object and its active descendants, found at creation.
    std::vector<platform::Ref<platform::Renderer>> renderers;
    bool callBacked = false;

    // `loop` yoyo legs of `duration` each towards `alpha`, on every renderer that has a material.
    void Fade(int loop, float duration, float alpha);
    // The same with the component's own values; `action` runs when the first blink ends, once per life.
    void Fade(platform::Callback action);

    void onCreate() override;

private:
    // The blinks started, in renderer order.
    std::vector<platform::TweenHandle> StartBlinks(int loops, float seconds, float toAlpha);
};

}  // namespace Kivo
