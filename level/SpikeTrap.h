#pragma once
// Spikes that rise out of the ground, stay up, sink and stay down, for ever.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Transform;
}

namespace Kivo {

class SpikeTrap : public platform::Behaviour {
public:
    // Remembers where the spikes rest and starts the cycle.
    void onStart() override;

    // Editor-set.
    platform::Ref<platform::Transform> spike;
    float moveDuration = 0.2f;
    float activeDuration = 2.0f;  // up
    float hideDuration = 2.0f;    // down
    float high = 1.0f;            // how far they rise

    platform::Vec3 startPos{};
    platform::Vec3 endPos{};

private:
    platform::Routine Cycle();
};

}  // namespace Kivo
