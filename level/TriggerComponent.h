#pragma once
// Passes a trigger contact on to whatever the template wires (a switch, a sign).

#include "platform/assets/WiredEvent.h"
#include "platform/object/Component.h"

namespace Kivo {

class TriggerComponent : public platform::Behaviour {
public:
    void onTriggerEnter(platform::Collider& other) override;

    // Editor-set. Wired operations take no collider, so the entering one is not passed on.
    platform::WiredEvent<> TriggerEvent;
};

}  // namespace Kivo
