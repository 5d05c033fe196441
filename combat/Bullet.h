#pragma once
// The bullet that gunmen, the boss and cannons fire: a trigger on a dynamic body flying straight, which
// lives until its first contact of any kind. A damageable it touches takes one point; whatever it touches,
// it bursts with its sound and impact effect and is gone.

#include <string>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class RigidBody;
}  // namespace platform

namespace Kivo {

class CannonDamage;

class Bullet : public platform::Behaviour {
public:
    void onCreate() override;
    void onStart() override;
    void onTriggerEnter(platform::Collider& other) override;

    // Faces the direction at the position, flies along it at `speed` and moves under the level driver.
    void Init(platform::Vec3 position, platform::Vec3 direction);

    // The shell's own damage piece among its children, when it has one.
    Kivo::CannonDamage* CannonDamage() const { return cannonDamage.get(); }
    platform::Vec3 StartPos() const { return startPos; }
    // The shooter's analytics suffix for a kill.
    const std::string& KillEvent() const { return killEvent; }
    void SetKillEvent(std::string value) { killEvent = std::move(value); }

    // Editor-set.
    float speed = 5.0f;
    int damage = 1;  // a bullet always deals one point, whatever this says
    bool magic = false;
    bool magic2 = false;
    platform::Ref<platform::RigidBody> rib;
    std::string explodeSound;

private:
    void ShowImpact() const;

    platform::Ref<Kivo::CannonDamage> cannonDamage;
    platform::Vec3 startPos{};
    std::string killEvent;
    bool burst = false;
};

}  // namespace Kivo
