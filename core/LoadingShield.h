#pragma once
// The shield shown while a screen change is prepared, with an optional spinning icon. Its Show and Hide
// stand in for the popup shield's (they are not virtual); its image keeps the colour the content gives
// it, so it can cover the first frames opaque.

#include "core/SceneShield.h"

namespace Kivo {

class LoadingShield : public SceneShield {
public:
    static constexpr float kSpinDuration = 1.0f;

    // Editor-set: the loading icon.
    platform::Ref<platform::ui::Image> icon;

    // The icon shows (spinning, fading in) exactly when loadingAnimationEnabled.
    void Show(bool loadingAnimationEnabled = true, float opacity = 0.7f,
              platform::Callback onComplete = nullptr);
    // The icon fades out too, and its spin pauses once it has.
    void Hide();
    void StopIconTween();

    // Builds the endless spin, paused.
    void onCreate() override;

private:
    platform::TweenHandle rotateTween;
    platform::TweenHandle iconTween;  // the icon's fade running now, if any
};

}  // namespace Kivo
