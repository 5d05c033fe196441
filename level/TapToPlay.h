#pragma once
// On the HUD, waits for the first tap outside the interface: it closes the home overlay and starts the
// level, and the same touch already runs the field's frame. Handing that touch to the joystick is still
// to come, with the joystick.

#include "platform/object/Component.h"

namespace Kivo {

class TapToPlay : public platform::Behaviour {
public:
    void onFrame() override;
};

}  // namespace Kivo
