#pragma once
// A plain shot: one point of Normal damage to whatever damageable it touches (a shot out of hiding is no
// stronger), then it stops unless it is meant to fly on, leaving its hit effect where it struck. It
// passes the level's ground, and walls while it is young (it starts inside the shooter's cover) or
// always when told to.

#include "combat/BabyProjectile.h"
#include "platform/math/Vec3.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
}  // namespace platform

namespace Kivo {

class BabyBullet : public BabyProjectile {
public:
    static constexpr int BlockLayer = 17;
    // Younger than this, a shot passes walls.
    static constexpr float BlockGraceSeconds = 0.2f;
    static constexpr int ShotDamage = 1;

    void onCreate() override;
    void onFrame() override;
    void onTriggerEnter(platform::Collider& other) override;

    float LifeTime() const { return lifeTime; }
    platform::Vec3 StartPos() const { return startPos; }

    // Editor-set.
    platform::Ref<platform::Object> fx;  // the hit effect
    bool deactive = true;
    bool ignoreCollisionGround = false;  // kept with the template; nothing reads it
    bool ignoreBlock = false;

private:
    bool Passes(const platform::Collider& other) const;

    float lifeTime = 0;
    platform::Vec3 startPos{};
};

}  // namespace Kivo
