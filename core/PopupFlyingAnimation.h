#pragma once
// Slides the popup between two local positions: in from `from`, decelerating into `to`; out along the same
// curve backwards. Driven by the smoothed frame time; the component is enabled only while a slide runs.
// Without a target or with no duration it reports at once and moves nothing.

#include "core/PopupAnimation.h"
#include "platform/math/Vec2.h"
#include "platform/object/Transform.h"

namespace Kivo {

class PopupFlyingAnimation : public PopupAnimation {
public:
    // Editor-set.
    platform::Ref<platform::Transform> target;  // moved each frame
    platform::Vec2 from;                        // local positions; z is always 0
    platform::Vec2 to;
    float duration = 0.5f;

    void AnimateIn() override;
    void AnimateOut() override;

    void onCreate() override;
    void onFrame() override;

private:
    bool CanSlide() const;
    void StartSlide(platform::Vec2 start, float startTime, float slideDirection, float endTime);

    float time = 0.0f;
    float direction = 0.0f;  // +1 sliding in, -1 sliding out
    float targetTime = 0.0f;
};

}  // namespace Kivo
