#pragma once
// A full-screen overlay that dims what lies behind it: the popup shield behind the popups. Showing
// activates it and fades its image in; hiding fades it out and then deactivates it, so a hidden shield
// takes no input. Only one fade runs at a time: each Show or Hide kills the one before, and a killed fade
// never runs its completion (a Show during a hide keeps the shield up).

#include "platform/engine/MainThread.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform::ui {
class Image;
}

namespace Kivo {

class SceneShield : public platform::Behaviour {
public:
    static constexpr float kFadeDuration = 0.5f;

    // Editor-set: its alpha is the shield's opacity.
    platform::Ref<platform::ui::Image> image;

    // onComplete runs once the fade has reached `opacity`, unless another Show or Hide kills it first.
    void Show(float opacity = 0.8f, platform::Callback onComplete = nullptr);
    void Hide();
    void StopTween();

    // Starts transparent black.
    void onCreate() override;

protected:
    platform::TweenHandle tween;  // the fade running now, if any
};

// Fades the image's alpha to `alpha`. It dies with the image; with no image set it still takes its time
// and completes, so flows waiting on a missing overlay go on.
platform::TweenHandle FadeImageAlpha(const platform::Ref<platform::ui::Image>& image, float alpha,
                                     float duration);

}  // namespace Kivo
