#pragma once
// Passes every rescue of captives on to whatever the template wires (a sign that changes).

#include "platform/assets/WiredEvent.h"
#include "platform/event/Subscription.h"
#include "platform/object/Component.h"

namespace Kivo {

class RescureEventTrigger : public platform::Behaviour {
public:
    // Listens from the first enable until destroyed.
    void onEnable() override;
    void onDestroy() override;

    // Editor-set.
    platform::WiredEvent<> OnTrigger;

private:
    platform::Subscription rescued;
};

}  // namespace Kivo
