#pragma once
// A trigger relay: whatever enters the trigger is handed on to whoever listens, such as the vents at
// their two mouths, and to the calls wired in content, such as the bus stars a zone lights.

#include "platform/assets/WiredEvent.h"
#include "platform/event/Multicast.h"
#include "platform/object/Component.h"

namespace platform {
class Collider;
}

namespace Kivo {

class TriggerComponent : public platform::Behaviour {
public:
    void onTriggerEnter(platform::Collider& other) override;

    // Carries the entering collider to code.
    platform::Multicast<platform::Collider*> TriggerEvent;
    // Editor-set, as "TriggerEvent": content cannot name a collider, so its calls take a constant or nothing.
    platform::WiredEvent<> TriggerEventCalls;
};

}  // namespace Kivo
