/*
 * Drives one camera by two routes: a per-frame chase in onFrame and tweens for the pulse, the
 * intro flight and the closing zoom. onCreate applies the settings first and only then records the
 * resting field of view and the start position, which the later steps build on. The routines run
 * on another behaviour, so they hold references that can turn empty and test them after a wait.
 * The win flag is the switch that ends the chase.
 */
#include "level/CameraController.h"

#include <utility>

#include "core/SoundManager.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Scalar.h"
#include "platform/routine/Wait.h"
#include "platform/time/Time.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void CameraController::onCreate() {
    cam = getComponent<platform::Camera>();
    cameraConfig = originCameraConfig;
    if (const CameraConfig* config = cameraConfig.get()) {
        ApplyConfig(*config);
    } else {
        platform::log::warning("CameraController on \"" + object().name() +
                               "\" has no camera settings; it keeps the camera's own view");
    }
    // The follow reads this as a distance from the target, except for y, which it uses as a plain
    // world height.
    offset = transform().position();
    Instance = platform::Ref<CameraController>(this);
    // Read after ApplyConfig, so the resting value is the configured one; taken earlier, each
    // pulse would return to the wrong view.
    fieldOfViewOrigin = cam ? cam->fieldOfView() : 0.0f;
    fieldOfViewShake = fieldOfViewOrigin - ShakeDepth;
}

void CameraController::ApplyConfig(const CameraConfig& config) {
    const float s = config.skyBackGrounScale;
    if (platform::Transform* sky = skyTransform.get()) sky->setLocalScale({s, s, s});
    if (platform::Camera* view = cam.get()) view->setFieldOfView(config.fieldOfView);
    xRange = config.xRange;
}

void CameraController::onStart() {
    // Until this runs maxX is 0, and the clamp in onFrame would hold the camera at x 0.
    maxX = maxXOrigin;
}

void CameraController::onFrame() {
    const platform::Transform* followed = target.get();
    if (win || !followed) return;
    const platform::Vec3 goal = followed->position();
    const platform::Vec3 at = transform().position();
    // The share of the remaining gap closed this frame: 0.02 s gives 0.1, so a gap of 2 shrinks to
    // 1.8.
    const float k = platform::Time::smoothedFrameTime() * FollowRate;
    // This clamp limits the goal and the next one the camera itself. With xRange 1 and a start x
    // of 0, a target at 1.6 is chased only to 1.
    const float sideways = platform::mathf::clamp(goal.x + offset.x, -xRange, xRange);
    const float x = platform::mathf::clamp(at.x + (sideways - at.x) * k, -maxX, maxX);
    const float y = at.y + (offset.y - at.y) * k;
    const float z = at.z + (goal.z + offset.z - at.z) * k;
    transform().setPosition({x, y, z});
}

void CameraController::Follow(platform::Transform* followed) {
    target = followed;
}

void CameraController::Shake() {
    if (!cam) return;
    // The old tween has to stop before the reset, or it would go on writing its own field of view
    // over it.
    shakeTween.kill();
    cam->setFieldOfView(fieldOfViewOrigin);
    // From 60 the view goes 59, 60, 59, 60 in 0.4 s; an even number of legs is what ends it at
    // rest.
    shakeTween = platform::tween::fieldOfViewTo(cam, fieldOfViewShake, ShakeLegSeconds)
                     .setEase(platform::Ease::InOutSine)
                     .setLoops(ShakeLegs, platform::LoopType::Yoyo)
                     .onComplete([self = platform::Ref<CameraController>(this)] {
                         if (CameraController* live = self.get()) live->shakeTween = {};
                     });
}

platform::Routine CameraController::CameraEffectShow(platform::Vec3 goal, platform::Callback callback) {
    // The routine runs on the caller's behaviour, so this camera may be gone after any wait.
    const platform::Ref<CameraController> self(this);
    const platform::Ref<platform::Transform> rig(&transform());
    // Taken before the first wait, so the way back ends where the camera stood when the routine
    // began.
    const platform::Vec3 start = transform().position();
    // A goal at (0, 0, 10) is viewed from (0, 2, 6).
    const platform::Vec3 view = goal + IntroViewOffset;
    co_await platform::wait::seconds(IntroHoldSeconds);
    if (!self) co_return;

    platform::tween::localRotateTo(rig, IntroTilt, IntroOutSeconds).setEase(platform::Ease::OutQuad);
    platform::TweenHandle move =
        platform::tween::move(rig, view, IntroOutSeconds).setEase(platform::Ease::OutQuad);
    if (LevelHasRealBoss()) {
        if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(BossAppearSound, 1.0f);
    }
    // Waiting for the move alone is enough, as the tilt started with it and lasts just as long.
    co_await platform::wait::tween(move);
    co_await platform::wait::seconds(IntroHoldSeconds);
    if (!self) co_return;

    move = platform::tween::move(rig, start, IntroBackSeconds).setEase(platform::Ease::InQuad);
    platform::tween::localRotateTo(rig, PlayTilt, IntroBackSeconds);
    co_await platform::wait::tween(move);
    // No check of self is needed here, because the callback is the routine's own copy and nothing
    // below touches the camera.
    if (callback) callback();
}

platform::Routine CameraController::IE_ZoomIn() {
    // Set before the tween starts, so onFrame stops chasing at once; nothing in this class clears
    // it again.
    win = true;
    platform::TweenHandle zoom =
        platform::tween::fieldOfViewTo(cam, newFieldOfView, zoomDuration).setEase(platform::Ease::Linear);
    co_await platform::wait::tween(zoom);
}

bool CameraController::LevelHasRealBoss() {
    // A missing driver, level or field counts as no boss, so the flight simply goes without the
    // sound.
    const Gameplay* driver = Gameplay::Instance.get();
    const Kivo::Level* level = driver ? driver->Level() : nullptr;
    const Field* field = level ? level->Field() : nullptr;
    return field && field->IsBoss();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CameraController, "CameraController") {
    type.field("originCameraConfig", &Kivo::CameraController::originCameraConfig);
    type.field("skyTransform", &Kivo::CameraController::skyTransform);
    type.field("target", &Kivo::CameraController::target);
    type.field("xRange", &Kivo::CameraController::xRange);
    type.field("maxXOrigin", &Kivo::CameraController::maxXOrigin);
    type.field("newFieldOfView", &Kivo::CameraController::newFieldOfView);
    type.field("zoomDuration", &Kivo::CameraController::zoomDuration);
    type.staticInstance(&Kivo::CameraController::Instance);
}
