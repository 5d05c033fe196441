#pragma once
// The finish trigger at the ship: the first baby that touches it sends the squad aboard.

#include "platform/assets/WiredEvent.h"
#include "platform/object/Component.h"

namespace Kivo {

class WinCollision : public platform::Behaviour {
public:
    void onTriggerEnter(platform::Collider& other) override;

    // Raised on every contact with a baby; what it is wired to is the template's business.
    platform::WiredEvent<> OnCollision;
};

}  // namespace Kivo
