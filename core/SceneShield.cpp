/*
 * Fades a full-screen image in and out through one tween handle that Show, Hide and StopTween
 * share, each killing what it holds first. Show activates the object before fading, while Hide
 * leaves deactivation to the completion of its fade.
 */
#include "core/SceneShield.h"

#include <utility>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Color.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Image.h"

namespace Kivo {

void SceneShield::onCreate() {
    // The whole colour is replaced, so a tint set in the editor is lost; the later fades move only
    // the alpha.
    if (platform::ui::Image* shown = image.get()) shown->setColor(platform::Color::clear());
}

void SceneShield::Show(float opacity, platform::Callback onComplete) {
    tween.kill();
    object().setActive(true);
    tween = FadeImageAlpha(image, opacity, kFadeDuration);
    if (onComplete) tween.onComplete(std::move(onComplete));
}

void SceneShield::Hide() {
    tween.kill();
    // The completion holds a reference instead of the shield itself, so an object gone by then is
    // skipped.
    tween = FadeImageAlpha(image, 0.0f, kFadeDuration).onComplete([self = object().ref()] {
        if (platform::Object* shield = self.get()) shield->setActive(false);
    });
}

void SceneShield::StopTween() {
    // Stopped halfway through a hide, the shield stays active, since only that fade's completion
    // deactivates it.
    tween.kill();
}

platform::TweenHandle FadeImageAlpha(const platform::Ref<platform::ui::Image>& image, float alpha,
                                     float duration) {
    if (image.isSet())
        return platform::tween::fadeTo(platform::Ref<platform::ui::Graphic>(image), alpha, duration);
    // Nothing to fade: the wait alone keeps the timing for whoever waits on it.
    return platform::tween::virtualFloat(0.0f, 1.0f, duration, [](float) {});
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SceneShield, "SceneShield") {
    type.field("image", &Kivo::SceneShield::image);
}
