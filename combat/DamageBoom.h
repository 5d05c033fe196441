#pragma once
// A bomb's blast: its damage pieces are live for the first tenth of a second only, while a push sphere
// grows out to its radius and is gone.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class DamageBoom : public platform::Behaviour {
public:
    // How long the damage pieces may hurt.
    static constexpr float DamageSeconds = 0.1f;

    void onCreate() override;

    // Editor-set.
    platform::Ref<platform::Object> forceBoom;  // the push sphere, tagged "ForceBomb"
    float forceRadius = 8.0f;
    float forceDuration = 0.2f;
    platform::Ref<platform::Object> damageCollider;
};

}  // namespace Kivo
