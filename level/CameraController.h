#pragma once
// The level camera. It follows its target (the squad's leader, set by the squad) with a smoothed chase:
// sideways only within xRange of the strip's middle, and the camera itself never past maxX; its height
// settles back to where it started. Before the home overlay of a boss or bonus level it flies to the
// boss or the bonus group and back; an explosion or an alarmed guard gives a short field-of-view pulse.

#include "core/ConfigAssets.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/routine/Routine.h"
#include "platform/tween/Tween.h"

namespace Kivo {

class CameraController : public platform::Behaviour {
public:
    static inline platform::Ref<CameraController> Instance;

    // How quickly the follow closes on its goal, per second of smoothed frame time.
    static constexpr float FollowRate = 5.0f;
    // The pulse: one leg down by this much and back, four legs in all.
    static constexpr float ShakeDepth = 1.0f;
    static constexpr float ShakeLegSeconds = 0.1f;
    static constexpr int ShakeLegs = 4;
    // The intro flight: it looks at its goal from above and behind it.
    static constexpr float IntroHoldSeconds = 1.0f;
    static constexpr float IntroOutSeconds = 0.8f;
    static constexpr float IntroBackSeconds = 0.6f;
    static constexpr platform::Vec3 IntroViewOffset{0.0f, 2.0f, -4.0f};
    static constexpr platform::Vec3 IntroTilt{25.0f, 0.0f, 0.0f};
    static constexpr platform::Vec3 PlayTilt{36.0f, 0.0f, 0.0f};
    static constexpr const char* BossAppearSound = "boss_appear";

    platform::Camera* Camera() const { return cam.get(); }

    void Follow(platform::Transform* followed);
    // Restarts the pulse from the resting field of view, so pulses in quick succession never drift.
    void Shake();
    // The intro flight to `goal` and back, in game time; `callback` (when given) runs at its end. The
    // caller runs the routine.
    platform::Routine CameraEffectShow(platform::Vec3 goal, platform::Callback callback);
    // The end-of-level zoom: the follow stops and the view narrows to newFieldOfView. Nothing starts it.
    platform::Routine IE_ZoomIn();

    // Takes the settings, the sky's size and the start position as the follow's offset.
    void onCreate() override;
    void onStart() override;
    void onFrame() override;

    // Editor-set.
    platform::Ref<CameraConfig> originCameraConfig;
    platform::Ref<platform::Transform> skyTransform;
    float xRange = 1.0f;
    float maxXOrigin = 1.4f;
    float newFieldOfView = 20.0f;
    float zoomDuration = 1.0f;

    platform::Ref<platform::Camera> cam;
    platform::Ref<CameraConfig> cameraConfig;
    platform::Vec3 offset;
    platform::Ref<platform::Transform> target;
    float maxX = 0.0f;
    // Set by the zoom: the camera stays where it is.
    bool win = false;
    float fieldOfViewOrigin = 0.0f;
    float fieldOfViewShake = 0.0f;
    platform::TweenHandle shakeTween;

private:
    void ApplyConfig(const CameraConfig& config);
    static bool LevelHasRealBoss();
};

}  // namespace Kivo
