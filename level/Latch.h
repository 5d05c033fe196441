#pragma once
// A sliding bar the player releases by tapping its head or swiping it backwards along its track. Released,
// it slides its track's length in moveDuration, cutting a strip of grass between its two markers with a
// spray of grass, and the level's navigation is then rebuilt as a whole. A "Block"-tagged thing on the
// track keeps it shut: the head shakes and the latch stays ready.
//
// ready -> touched -> (blocked shake -> ready) or sliding -> used (activated); a used latch ignores input.
// The field runs DoFrame every frame of play.

#include <memory>

#include "platform/event/Multicast.h"
#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/tween/Tween.h"

namespace platform {
class BoxCollider;
class Material;
class ParticleSystem;
class Renderer;
class SphereCollider;
class Transform;
}  // namespace platform

namespace Kivo {

class Latch : public platform::Behaviour {
public:
    // Largest tap movement and smallest swipe, as fractions of the screen width.
    static constexpr float CLICK_THRESHOLD = 0.009259259f;  // 1/108
    static constexpr float SWIPE_THRESHOLD = 0.2f;

    // Any latch released (the tutorial's hint listens).
    static inline platform::Multicast<> OnLatchTriggered;

    // The head takes its ready colour and starts pulsing; its touch sphere is sized.
    void onStart() override;

    // The first touch's phase decides: ended or cancelled releases, moved swipes, began touches down.
    void DoFrame();
    // A touch beginning on this latch's head arms it.
    void TouchDown(platform::Vec3 p);
    // A backward swipe along the track, long enough, releases the latch before the finger lifts.
    void Swipe(platform::Vec3 p);
    // Lifting after a tap (a touch that hardly moved) releases it.
    void ReleaseTouch(platform::Vec3 p);
    // Slides open, or shakes when something blocks the track.
    void Activate();
    // Keeps the grass spray going until 0.2 s after the last cutting step.
    void ShowGrassFx();

    // The slide's length: the track's and the latch's scale along it.
    float distance() const;
    platform::Vec3 StartHitPos() const;

    // Editor-set.
    platform::Color activeColor = platform::Color::green();
    platform::Color disableColor = platform::Color::yellow();
    platform::Color hightlightColor = platform::Color::white();
    float moveDuration = 0.2f;
    float hightlightTime = 0.3f;
    platform::Ref<platform::SphereCollider> head;    // on the latch-head layer
    platform::Ref<platform::Renderer> headRenderer;  // its second slot is the head's colour
    platform::Ref<platform::BoxCollider> sizeBox;    // the track
    platform::Ref<platform::Transform> startHitPosTrans;
    platform::Ref<platform::Transform> endHitPosTrans;
    platform::Ref<platform::ParticleSystem> grassFx;

    bool activated = false;
    bool visualBlocking = false;                           // the blocked shake runs; input waits
    platform::Ref<platform::ParticleSystem> childGrassFx;  // the first child of grassFx
    std::shared_ptr<platform::Material> headMaterial;
    bool touched = false;
    platform::Vec3 touchPos{};
    platform::TweenHandle grassFxTween;  // the pending stop of the spray

private:
    // Something tagged "Block" lies on the track.
    bool Blocked() const;
    void ShakeBlocked();
    void Slide();
    void SetGrassEmission(float rate, float childRate);

    platform::TweenHandle pulse;
};

}  // namespace Kivo
