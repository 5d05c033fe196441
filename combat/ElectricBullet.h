#pragma once
// The electric gun's bullet: one point of Electric damage to what it strikes, and five sparks fanning out
// from there, 72 degrees apart, that live a second of game time and strike on their own. A bullet that
// hurts something is gone; one that touches anything else sparks there and flies on. Sparks never spark.

#include <vector>

#include "combat/BabyProjectile.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
class RigidBody;
}  // namespace platform

namespace Kivo {

class ElectricBullet : public BabyProjectile {
public:
    static constexpr int SparkCount = 5;
    static constexpr float SparkStep = 72.0f;
    static constexpr int ShockDamage = 1;

    // The objects struck since the last electric bullet was made; nothing reads them.
    static inline std::vector<platform::Ref<platform::Object>> targets;

    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;

    bool IsChild() const { return child; }

    // Editor-set.
    float childLifeTime = 1.0f;
    int attackLayers = 0;  // kept with the template; nothing reads it
    float speed = 5.0f;    // of the sparks
    platform::Ref<ElectricBullet> childBullet;

private:
    void ReleaseSparks(platform::Vec3 at);

    platform::Ref<platform::RigidBody> rib;
    bool child = false;
    bool damaged = false;
    platform::Vec3 startPos{};
};

}  // namespace Kivo
