#pragma once
// A loose prop of a level: a box, a vase, a crate, a ball. One with pieces breaks when a baby, a blast, a
// boss's bullet, a gas cloud, a corpse or a thrown body hits it (a vase may keep standing as its broken
// model); one without pieces is pushed along by the babies that bump into it.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Collision;
class Object;
class RigidBody;
}  // namespace platform

namespace Kivo {

class Shatter;

class BabyKick : public platform::Behaviour {
public:
    // Push strength of one bump.
    static constexpr float forceValue = 6.0f;

    void onCreate() override;
    void onTriggerEnter(platform::Collider& other) override;
    void onCollisionEnter(const platform::Collision& collision) override;

    // An impulse along `direction`, scaled by the attacker's ForceScale, at the attacker's position.
    void Force(const platform::Object& attacker, platform::Vec3 direction);
    // The pieces fly; the prop goes, or stays as its broken model.
    void DoShatter();

    // Editor-set.
    bool shattedModel = false;
    platform::Ref<platform::Object> beforeModel;
    platform::Ref<platform::Object> afterModel;
    bool applyShatter = false;

private:
    // A body moving faster than this breaks a prop with pieces.
    static constexpr float kBreakingSpeed = 0.05f;

    static bool CarriesExplosion(const platform::Object& object);
    bool BreaksOnTrigger(const platform::Collider& other) const;
    void PushByBullet(const platform::Collider& bullet);

    bool usingShatter = true;
    platform::Ref<platform::RigidBody> mRib;
    platform::Ref<Shatter> shatter;
};

}  // namespace Kivo
