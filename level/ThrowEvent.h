#pragma once
// Passes an animation's event on to whatever the template wires (a protector's throw).

#include "platform/assets/WiredEvent.h"
#include "platform/object/Component.h"

namespace Kivo {

class ThrowEvent : public platform::Behaviour {
public:
    // Called by the animation clip.
    void TriggerEvent() { Event.raise(); }

    // Editor-set.
    platform::WiredEvent<> Event;
};

}  // namespace Kivo
