#pragma once
// A propeller that starts its crane when a squad baby runs into it.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
}

namespace Kivo {

class Crane;

class Propeller : public platform::Behaviour {
public:
    static constexpr int SquadLayer = 10;

    void onTriggerEnter(platform::Collider& other) override;

    // Editor-set.
    platform::Ref<Crane> crane;
};

}  // namespace Kivo
