#pragma once
// A gas barrel: it bursts into a gas cloud and flying fragments when a marked shot touches it or when a
// body hits it fast enough. A burst set off by a thrown body is reported, unless that body is itself a
// fragment of another barrel's burst.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Collision;
class Object;
class RigidBody;
}  // namespace platform

namespace Kivo {

class GasBomb : public platform::Behaviour {
public:
    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // The burst, once.
    void Explosion();
    bool Exploded() const { return exploded; }

    // Editor-set.
    float minSqrVelocityForExplosiionValue = 4.0f;  // a speed of 2
    platform::Ref<platform::Object> explostionFx;
    platform::Ref<platform::Object> damageCollider;  // the gas cloud
    platform::Ref<platform::Object> fragmentExplosion;
    platform::Ref<platform::RigidBody> rib;

private:
    // The gas cloud's component, known by its registered name: a fragment flying under a gas cloud's
    // object belongs to a burst, not to the player.
    static bool IsGasArea(const platform::Object& object);

    bool exploded = false;
};

}  // namespace Kivo
