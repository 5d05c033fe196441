#pragma once
// A door part that passes through its own frame: the physics never lets the two collide.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
}

namespace Kivo {

class FixPhysicDoor : public platform::Behaviour {
public:
    void onCreate() override;

    // Editor-set.
    platform::Ref<platform::Collider> thisCollider;
    std::vector<platform::Ref<platform::Collider>> ignoreColliders;
};

}  // namespace Kivo
