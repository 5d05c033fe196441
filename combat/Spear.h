#pragma once
// The spear protector's spear: a body the protector turns. Whether it hurts is up to the damage pieces
// its template puts on it.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class RigidBody;
}

namespace Kivo {

class Spear : public platform::Behaviour {
public:
    // Finds its body.
    void onCreate() override;

    platform::RigidBody* Rib() const { return rib.get(); }

    // Editor-set.
    float speed = 10.0f;  // not read

private:
    platform::Ref<platform::RigidBody> rib;
};

}  // namespace Kivo
