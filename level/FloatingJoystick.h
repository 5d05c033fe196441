#pragma once
// The joystick that appears where the finger lands: the ring shows under the press and hides on release.
// While the stick is pushed to full length and the finger is farther from the ring than the outer ring's
// radius, the ring drags along after the finger at a capped speed, so the squad keeps running the way the
// finger has wandered off to.

#include "level/Joystick.h"
#include "platform/object/Ref.h"
#include "platform/ui/RectTransform.h"

namespace Kivo {

class FloatingJoystick : public Joystick {
public:
    // How fast the ring follows a finger that has left it, in anchored units per second.
    static constexpr float FollowSpeed = 700.0f;
    // The length from which the stick counts as fully pushed.
    static constexpr float FullLength = 0.995f;

    // The base's first frame, then the ring hides and the outer ring's radius is measured.
    void onStart() override;
    void OnPointerDown(platform::Vec2 touchPosition) override;
    void OnPointerUp() override;
    // The base's poll, then the ring's follow.
    void DoFrame() override;

    // Editor-set.
    platform::Ref<platform::ui::RectTransform> outSizeImage;
    bool displayOutSizeWhenPlaying = false;

    // Half the outer ring's width.
    float outsideRadius = 0.0f;

private:
    void ShowRing(bool shown);
    void FollowFinger();
};

}  // namespace Kivo
