#pragma once
// The pieces of a broken prop or wall, switched on when it breaks: they fly apart from its centre and a
// little downwards, and a few seconds later each one drops through the ground out of sight.

#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class RigidBody;
}

namespace Kivo {

class Shatter : public platform::Behaviour {
public:
    // Throws the pieces under it, then plays the breaking sound.
    void onStart() override;

    // Each piece gets an impulse away from `centre` of a strength drawn in [minForce, maxForce], plus
    // `down` downwards; after a delay drawn in [fallMin, fallMax] (game time) its collider goes off. The
    // last strength drawn is returned.
    static float Throw(const std::vector<platform::Ref<platform::RigidBody>>& pieces, platform::Vec3 centre,
                       float minForce, float maxForce, float down, float fallMin, float fallMax,
                       const platform::Ref<platform::Behaviour>& owner);

    // Editor-set.
    float minForce = 2.0f;
    float maxForce = 3.0f;
    float fallMinDuration = 3.0f;
    float fallMaxDuration = 5.0f;
    std::string soundName = "shatter";

    std::vector<platform::Ref<platform::RigidBody>> ribs;  // the pieces, found at start
    float force = 0.0f;
};

}  // namespace Kivo
