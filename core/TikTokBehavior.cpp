/*
 * Builds one looping sequence at creation, with a turn per segment, and leaves the playing to the
 * tween system.
 */
#include "core/TikTokBehavior.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TweenFieldNames.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void TikTokBehavior::onCreate() {
    tween = platform::tween::sequence();
    const auto node = platform::refTo(&transform());
    for (int i = 1; i <= segmentCount; ++i) {
        // Targets are absolute angles, not increments: 4 segments give 90, 180, 270 and 360, so
        // the last turn ends where the next round starts. A count of 0 or less skips the loop and
        // with it the division.
        const float z = 360.0f / static_cast<float>(segmentCount) * static_cast<float>(i);
        tween.append(platform::tween::localRotateTo(node, platform::Vec3(0.0f, 0.0f, z), duration)
                         .setDelay(delay)
                         .setEase(ease));
    }
    tween.setLoops(-1);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TikTokBehavior, "TikTokBehavior") {
    type.field("segmentCount", &Kivo::TikTokBehavior::segmentCount);
    type.field("duration", &Kivo::TikTokBehavior::duration);
    type.field("delay", &Kivo::TikTokBehavior::delay);
    type.field("ease", &Kivo::TikTokBehavior::ease);
}
