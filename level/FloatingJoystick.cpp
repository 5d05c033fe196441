/*
 * Makes the joystick ring appear where the finger lands, trail a finger that strays too far, and
 * vanish on release. Each override adds this to the base class's own handling, which still runs.
 * The ring's anchored position is the shared state: a press sets it and the per-frame follow
 * shifts it.
 */
#include "level/FloatingJoystick.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/time/Time.h"

namespace Kivo {

void FloatingJoystick::onStart() {
    Joystick::onStart();
    ShowRing(false);
    if (platform::ui::RectTransform* outer = outSizeImage.get()) {
        // Half the width serves as the radius: a 300 wide image lets the finger stray 150 from the
        // ring's centre.
        outsideRadius = outer->rect().width * 0.5f;
        if (displayOutSizeWhenPlaying) outer->object().setActive(false);
    }
}

void FloatingJoystick::OnPointerDown(platform::Vec2 touchPosition) {
    if (platform::ui::RectTransform* ring = background.get()) {
        ring->setAnchoredPosition(ScreenPointToAnchoredPosition(touchPosition));
    }
    ShowRing(true);
    // The base handles the press with the ring already under the finger.
    Joystick::OnPointerDown(touchPosition);
}

void FloatingJoystick::OnPointerUp() {
    ShowRing(false);
    Joystick::OnPointerUp();
}

void FloatingJoystick::DoFrame() {
    Joystick::DoFrame();
    FollowFinger();
}

void FloatingJoystick::FollowFinger() {
    platform::ui::RectTransform* ring = background.get();
    if (!ring) return;
    const platform::Vec2 finger = ScreenPointToAnchoredPosition(platform::Input::pointerPosition());
    const platform::Vec2 at = ring->anchoredPosition();
    // The ring moves only when the stick is at full length and the finger is beyond the radius.
    if (Direction().magnitude() < FullLength || platform::Vec2::distance(finger, at) <= outsideRadius) return;
    ring->setAnchoredPosition(
        platform::Vec2::moveTowards(at, finger, platform::Time::smoothedFrameTime() * FollowSpeed));
}

void FloatingJoystick::ShowRing(bool shown) {
    if (platform::ui::RectTransform* ring = background.get()) ring->object().setActive(shown);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::FloatingJoystick, "FloatingJoystick") {
    type.inherits<Kivo::Joystick>();
    type.field("outSizeImage", &Kivo::FloatingJoystick::outSizeImage);
    type.field("displayOutSizeWhenPlaying", &Kivo::FloatingJoystick::displayOutSizeWhenPlaying);
}
