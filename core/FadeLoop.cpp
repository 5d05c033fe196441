/*
 * Collects the renderers once at creation and starts one alpha tween per material on request. Both
 * Fade overloads go through StartBlinks; the one with an action also hooks the end of the first
 * tween.
 */
#include "core/FadeLoop.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/tween/RenderTweens.h"

namespace Kivo {

void FadeLoop::onCreate() {
    renderers.clear();
    for (platform::Renderer* found : getComponentsInChildren<platform::Renderer>())
        renderers.emplace_back(found);
}

std::vector<platform::TweenHandle> FadeLoop::StartBlinks(int loops, float seconds, float toAlpha) {
    std::vector<platform::TweenHandle> blinks;
    for (const auto& entry : renderers) {
        platform::Renderer* target = entry.get();
        platform::Material* material = target ? target->material().get() : nullptr;
        if (!material) continue;
        // With the default values this is 5 legs of 0.2 s, 1 s in all; an odd number of legs ends
        // at the target alpha, not the starting one.
        blinks.push_back(platform::tween::fadeTo(platform::refTo(material), toAlpha, seconds)
                             .setLoops(loops, platform::LoopType::Yoyo));
    }
    return blinks;
}

void FadeLoop::Fade(int loops, float seconds, float toAlpha) {
    StartBlinks(loops, seconds, toAlpha);
}

void FadeLoop::Fade(platform::Callback action) {
    std::vector<platform::TweenHandle> blinks = StartBlinks(loop, duration, alpha);
    if (blinks.empty()) return;
    // One blink is enough to signal the end, as all of them share the same loops and duration. If
    // the component is gone by then, the action is dropped.
    blinks.front().onComplete([self = platform::refTo(this), action = std::move(action)] {
        FadeLoop* live = self.get();
        if (!live || live->callBacked) return;
        // Set before the action runs, so an action that starts another Fade cannot be called a
        // second time.
        live->callBacked = true;
        if (action) action();
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::FadeLoop, "FadeLoop") {
    type.field("loop", &Kivo::FadeLoop::loop);
    type.field("duration", &Kivo::FadeLoop::duration);
    type.field("alpha", &Kivo::FadeLoop::alpha);
}
