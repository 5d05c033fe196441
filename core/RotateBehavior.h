#pragma once
// An endless turn about the local z axis, from `from` to `to` degrees (beyond 360 allowed) and round again,
// as a tween that dies with the component.

#include "platform/object/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Kivo {

class RotateBehavior : public platform::Behaviour {
public:
    // Editor-set.
    float duration = 2.0f;
    float from = 0.0f;
    float to = 360.0f;
    platform::LoopType loopType = platform::LoopType::Incremental;
    platform::Ease ease = platform::Ease::Linear;

    platform::TweenHandle tween;

    void onCreate() override;
    void onDestroy() override { tween.kill(); }
};

}  // namespace Kivo
