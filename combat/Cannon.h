#pragma once
// A cannon that sweeps its barrel to and fro over a round zone on the ground. While any squad baby that is
// not hiding stands in the zone (invisible and invulnerable ones too), the sweep stops, the floor circle
// turns red and the cannon fires its shell at the zone's centre: the first the moment a baby steps in, then
// one every shootRate seconds. The zone's collider only gives its size: the cannon measures the distances
// itself. Shells report their kills under "cannon_kill_" and the cannon's running index.
//
// Normal (sweeping, normal circle) <-> Noticed (still, red circle, firing).

#include <string>

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class Animator;
class Object;
class SphereCollider;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;

class Cannon : public platform::Behaviour {
public:
    enum class State { Normal = 0, Noticed = 1 };

    // The running index; the level driver restarts it at every level load.
    static inline int CannonCount = 0;

    // Index, sweep and the zone's radius.
    void onCreate() override;
    // Watches the zone and fires.
    void onFrame() override;
    void onDestroy() override;

    // Ignored when unchanged; Noticed makes the next frame's shot leave at once.
    void ChangeState(State next);
    // Some squad baby that is not hiding stands within the zone on the ground plane.
    bool HasBabyInside() const;
    // The drone's filter; the cannon's own watch does not use it.
    static bool IsDeatect(const Baby* baby);

    State CurrentState() const { return state; }
    int Index() const { return index; }
    float DetectRadius() const { return detectRadius; }

    // Editor-set.
    // Set, the state changes pause and resume a flight the cannon never has, so its sweep never stops.
    bool movePath = false;
    float rotateAngleSpeed = 10.0f;
    float delayTime = 1.0f;
    float detectRate = 0.05f;
    platform::Ref<platform::Transform> rotateStart;
    platform::Ref<platform::Transform> rotateEnd;
    float moveSpeed = 10.0f;  // not read: a cannon never flies
    platform::Ref<platform::SpriteRenderer> circleRender;
    platform::Color noticeColor = platform::Color::red();
    float shootRate = 0.5f;
    platform::Ref<platform::Animator> animator;
    platform::Ref<platform::Transform> bulletSpawnPos;
    platform::Ref<platform::Object> bulletTemplate;
    float bulletVelocity = 5.0f;
    platform::Ref<platform::SphereCollider> detectCollider;
    std::string shotSound;

private:
    void Shoot();
    platform::Vec3 ZoneCentre() const;
    // The flight in path mode, else the sweep.
    platform::TweenHandle& Motion();

    platform::TweenHandle moveTween;  // never built
    platform::Color normalColor = platform::Color::white();
    State state = State::Normal;
    platform::Sequence sequence;
    float detectTime = 0.0f;
    bool detected = false;
    float shootTime = 0.0f;
    int index = 0;
    float detectRadius = 0.0f;
};

}  // namespace Kivo
