#pragma once
// A screen shown on the popup stack, over the dimming shield. Only the top popup is active. Its animation,
// when one is set, decides when it has animated in or out; without one it reports at once.

#include "core/SceneBase.h"
#include "platform/object/Ref.h"

namespace Kivo {

class PopupAnimation;

class Popup : public SceneBase {
public:
    // Editor-set; may be empty.
    platform::Ref<PopupAnimation> animation;

    void AnimateIn() override;
    void AnimateOut() override;
};

}  // namespace Kivo
