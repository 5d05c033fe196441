#pragma once
// A surveillance drone: it sweeps its head to and fro in place, or flies its path back and forth, and
// watches a zone on the ground beneath it. A baby in the zone turns its floor circle red, lights its alarm,
// stops it where it is and alerts the guards and gunmen it is given (each time it turns to Noticed, not
// every frame); while it stays alerted it beeps, louder the nearer the leader is. Hiding, invisible,
// invulnerable, dead and captive babies go unseen.
//
// The zone's collider blinks off and on every half detection window, so a baby standing inside is
// reported anew each time it is re-armed; a re-arm with no report since the one before sends it back to
// Normal (the light stays on).
//
// Normal (sweeping or flying, normal circle) <-> Noticed (still, red circle, guards alerted).

#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace platform {
class Collider;
class Object;
class RefTarget;
class SpriteRenderer;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;
class GamePath;
class GunRedMan;
class RedMan;
class TriggerDetect;

class SimpleDrone : public platform::Behaviour {
public:
    enum class State { Normal = 0, Noticed = 1 };

    // Real seconds between two alarm beeps.
    static constexpr float noticedSoundRate = 0.5f;
    // Beyond this distance from the leader the alarm is silent.
    static constexpr float noticedRange = 3.0f;

    // The sweep that drones and cannons share: a pause of half of `delayTime`, a linear turn of
    // `rotateStart` to `rotateEnd`'s rotation at `rotateAngleSpeed` degrees a second, another half pause,
    // then the same backwards, for ever. Inactive when either end is missing or the sweep takes no time.
    static platform::Sequence Sweep(const platform::Ref<platform::Transform>& rotateStart,
                                    const platform::Ref<platform::Transform>& rotateEnd, float delayTime,
                                    float rotateAngleSpeed, const platform::Ref<platform::RefTarget>& owner);
    // Whether a drone sees this baby: not missing, invulnerable, invisible, captive, dead or hiding.
    static bool IsDeatect(const Baby* baby);

    // Chooses the mode, starts its flight or sweep, and starts re-arming the zone.
    void onCreate() override;
    // The alarm beeps.
    void onFrame() override;
    void onDestroy() override;

    // Ignored when unchanged.
    void ChangeState(State next);

    State CurrentState() const { return state; }
    platform::Collider* DetectCollider() const { return detectCollider.get(); }

    // Editor-set.
    bool movePath = false;
    std::vector<platform::Ref<RedMan>> noticeRedmans;
    std::vector<platform::Ref<GunRedMan>> noticeGunRedmans;
    platform::Ref<TriggerDetect> triggerDetectiInPlace;
    platform::Ref<TriggerDetect> triggerDetectMove;
    float rotateAngleSpeed = 10.0f;
    float delayTime = 1.0f;
    float detectRate = 0.05f;
    platform::Ref<platform::Transform> rotateStart;
    platform::Ref<platform::Transform> rotateEnd;
    platform::Ref<platform::Transform> moveModel;
    platform::Color noticeColor = platform::Color::red();
    float moveSpeed = 10.0f;
    platform::Ref<platform::SpriteRenderer> stayCircleRender;
    platform::Ref<platform::SpriteRenderer> moveCircleRender;
    platform::Ref<platform::Object> stayNoticeLight;
    platform::Ref<platform::Object> movenoticeLight;
    float noticedSoundVolume = 1.0f;

private:
    void SetUpPathMode();
    void SetUpSweepMode();
    platform::Routine Blink();
    // A baby entered the zone.
    void OnDectected(platform::Object* target);
    void AlertGuards() const;
    void Beep();
    // The flight in path mode, else the sweep.
    platform::TweenHandle& Motion();

    platform::Ref<GamePath> gamePath;
    platform::TweenHandle moveTween;
    platform::Sequence sequence;
    platform::Ref<platform::Object> notice;
    platform::Ref<platform::SpriteRenderer> circleRender;
    State state = State::Normal;
    platform::Ref<TriggerDetect> triggerDetect;
    platform::Ref<platform::Collider> detectCollider;
    platform::Color normalColor = platform::Color::white();
    bool detected = false;
    float startSoundTime = 0.0f;
};

}  // namespace Kivo
