#pragma once
// The boomerang boss's boomerang: thrown from the hand it flies out, hovers at its far point, comes back
// to the hand, spinning and cutting the grass all the way. Every hit any boss takes makes its later
// flights faster. Hidden and shown again, it snaps back to the hand but keeps its flight state, so an
// interrupted throw goes on from the hand.

#include "platform/event/Subscription.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class BaseCarve;
class Boss;
class Rotate;

class Boomerang : public platform::Behaviour {
public:
    enum class State { GoHead = 0, GoBack = 1, Idle = 2, Destination = 3 };

    // Closer than this to where it flies, it has arrived.
    static constexpr float epsilon = 0.05f;

    // Follows the hand; the boomerang itself moves under the level driver.
    void Init(platform::Transform* hand);
    // Out along the direction, flyDistance away.
    void Shoot(platform::Vec3 direction);
    // The thrower's own hit volume never meets the blade: the pair is ignored again whenever either of the
    // two comes back into the world.
    void IgnoreOwner(platform::Collider* owner);
    State MState() const { return state; }
    float Speed() const { return speed; }
    int BossTakeDamageCount() const { return bossTakeDamageCount; }

    void onStart() override;
    // Shown again: back in the hand, whatever its flight state.
    void onEnable() override;
    void onFrame() override;
    void onDestroy() override;

    // Editor-set.
    float flyDistance = 2.0f;
    float StartForwardSpeed = 10.0f;
    float StartBackSpeed = 10.0f;
    float increamentSpeed = 0.15f;
    float desinationDuration = 0.3f;
    platform::Ref<platform::Collider> damageCollider;
    platform::Ref<platform::Transform> idleRotate;  // the pose in hand
    platform::Ref<BaseCarve> carve;                 // position and world scale x give the cut
    platform::Ref<Kivo::Rotate> rotate;             // the spin
    platform::Ref<platform::Object> fx;             // the trail

private:
    void ChangeState(State next);
    void HandPose();
    void CutGrass() const;
    // Toward the point at `speed`; true on arrival.
    bool FlyTo(platform::Vec3 point);
    float SpeedUp() const;
    void OnBossTakeDamage(Boss* boss);

    State state = State::Idle;
    platform::Ref<platform::Transform> target;
    platform::Ref<platform::Collider> ownerCollider;
    platform::Vec3 destinationPos{};
    float speed = 0;
    float desinationTime = 0;
    int bossTakeDamageCount = 0;
    platform::Subscription bossHit;
};

}  // namespace Kivo
