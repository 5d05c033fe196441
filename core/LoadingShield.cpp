/*
 * Drives the loading icon with two separate tweens: a spin that is built once and then only
 * restarted or paused, and an alpha fade that each Hide and each animated Show replaces.
 */
#include "core/LoadingShield.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Vec3.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Image.h"

namespace Kivo {

void LoadingShield::onCreate() {
    platform::ui::Image* spinner = icon.get();
    if (!spinner) return;
    // A full 360 degree turn ends where it began, so the restart after each one-second linear loop
    // shows no jump.
    rotateTween = platform::tween::localRotateBy(platform::refTo(&spinner->transform()),
                                                 platform::Vec3(0.0f, 0.0f, 360.0f), kSpinDuration)
                      .setLoops(-1, platform::LoopType::Restart)
                      .setEase(platform::Ease::Linear);
    rotateTween.pause();
}

void LoadingShield::Show(bool loadingAnimationEnabled, float opacity, platform::Callback onComplete) {
    SceneShield::Show(opacity, std::move(onComplete));
    if (platform::ui::Image* spinner = icon.get()) spinner->object().setActive(loadingAnimationEnabled);
    if (!loadingAnimationEnabled) return;
    rotateTween.restart();
    // Ends the fade an earlier Hide may have left running; otherwise two tweens would drive the
    // alpha at once.
    iconTween.kill();
    iconTween = FadeImageAlpha(icon, 1.0f, kFadeDuration);
}

void LoadingShield::Hide() {
    SceneShield::Hide();
    iconTween.kill();
    // The icon keeps turning while it is still partly visible.
    iconTween = FadeImageAlpha(icon, 0.0f, kFadeDuration).onComplete([self = platform::refTo(this)] {
        if (self) self->rotateTween.pause();
    });
}

void LoadingShield::StopIconTween() {
    iconTween.kill();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::LoadingShield, "LoadingShield") {
    type.inherits<Kivo::SceneShield>();
    type.field("icon", &Kivo::LoadingShield::icon);
}
