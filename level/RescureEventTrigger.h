#pragma once
// Turns each rescue of a captive group into the template's own event (a sign that flips to "open").

#include "platform/assets/WiredEvent.h"
#include "platform/event/Subscription.h"
#include "platform/object/Component.h"

namespace Kivo {

class RescureEventTrigger : public platform::Behaviour {
public:
    // Listening starts once enabled and lasts until the trigger is destroyed.
    void onEnable() override;
    void OnRescue();

    // Editor-wired.
    platform::WiredEvent<> OnTrigger;

private:
    platform::Subscription rescue;
};

}  // namespace Kivo
