#pragma once
// The pieces of something that blew up: they fly straight out from its centre, need not collide with
// what blew (ignoreCollider), and a few seconds later each one drops through the ground out of sight.

#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class RigidBody;
}  // namespace platform

namespace Kivo {

class FragmentExplosion : public platform::Behaviour {
public:
    void onStart() override;

    // Editor-set.
    float minForce = 5.0f;
    float maxForce = 10.0f;
    platform::Ref<platform::Collider> ignoreCollider;  // optional
    float fallMinDuration = 3.0f;
    float fallMaxDuration = 5.0f;

    std::vector<platform::Ref<platform::RigidBody>> ribs;  // the pieces, found at start
    float force = 0.0f;
};

}  // namespace Kivo
