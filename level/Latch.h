#pragma once
// A latch that cuts a strip of grass when a baby releases it. Only the release event is here for now,
// which the latch tutorial listens to; the latch itself comes with the grass cutters.

#include "platform/event/Multicast.h"
#include "platform/object/Component.h"

namespace Kivo {

class Latch : public platform::Behaviour {
public:
    // Any latch was released.
    static inline platform::Multicast<> OnLatchTriggered;
};

}  // namespace Kivo
