#pragma once
// A ticking hand: the object turns about its local z axis in segmentCount equal steps, each after a pause,
// round and round, as one endless sequence that dies with the component.

#include "platform/object/Object.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Tween.h"

namespace Kivo {

class TikTokBehavior : public platform::Behaviour {
public:
    // Editor-set.
    int segmentCount = 4;
    float duration = 0.3f;
    float delay = 0.5f;
    platform::Ease ease = platform::Ease::OutBack;

    platform::Sequence tween;

    void onCreate() override;
    void onDestroy() override { tween.kill(); }
};

}  // namespace Kivo
