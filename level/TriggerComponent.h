#pragma once
// A trigger relay: whatever enters the trigger is handed on to whoever listens, such as the vents at
// their two mouths.

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"

namespace platform {
class Collider;
}

namespace Kivo {

class TriggerComponent : public platform::Behaviour {
public:
    void onTriggerEnter(platform::Collider& other) override { TriggerEvent.raise(&other); }

    // Carries the entering collider.
    platform::Multicast<platform::Collider*> TriggerEvent;
};

}  // namespace Kivo
