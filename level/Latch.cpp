/*
 * Turns a tap or a swipe on the latch's head into a sliding cut through the grass. DoFrame hands
 * the first touch to the handlers; a press must land on the head before a move or a release can
 * count. Both gestures end in Activate, which either shakes the head when a block stands in the
 * way or marks the latch used, raises the event and starts the slide. During the slide the strip
 * between the two hit markers is carved step by step, and the nav mesh is updated once at the end.
 * onStart has to run first, since it fetches the head's material and the child spray.
 */
#include "level/Latch.h"

#include <algorithm>
#include <cmath>

#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/math/LayerMask.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Renderer.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr int kHeadColourSlot = 1;
// The head's touch sphere is this big in the latch's own units, whatever the latch's scale.
constexpr float kHeadRadius = 2.0f;
constexpr float kTouchRayLength = 100.0f;
constexpr platform::LayerMask kLatchHeads{1u << 11};
// The blocked test runs just above the ground, where a crate stands.
constexpr float kBlockRayHeight = 0.1f;
constexpr const char* kBlockTag = "Block";
constexpr float kShakeDistance = 0.05f;
constexpr float kShakeSeconds = 0.05f;
// An even count, so the back-and-forth shake ends where it began. Six legs of 0.05 s last 0.3 s.
constexpr int kShakeLoops = 6;
// A swipe counts when it runs from the end marker towards the start marker within 15 degrees.
constexpr float kSwipeMinDegrees = 165.0f;
constexpr float kStripRadius = 0.1f;
constexpr float kSprayRate = 500.0f;
constexpr float kChildSprayRate = 50.0f;
constexpr float kSprayLinger = 0.2f;

// Null when any link from the gameplay to the level to its field is absent, so callers must test
// the result.
Field* CurrentField() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    return level ? level->Field() : nullptr;
}

platform::Vec3 ScreenOf(const platform::Camera* camera, const platform::Transform* marker) {
    if (!camera || !marker) return {};
    return camera->worldToScreenPoint(marker->position());
}

float ScreenFraction(platform::Vec3 a, platform::Vec3 b) {
    // Distances are measured against the screen's width so that the thresholds suit any
    // resolution: 54 pixels on a 1080 pixel wide screen give 0.05. The lower bound of 1 keeps a
    // width of zero out of the division.
    const int width = std::max(platform::Display::width(), 1);
    return (a - b).magnitude() / static_cast<float>(width);
}

}  // namespace

void Latch::onStart() {
    if (headRenderer) headMaterial = headRenderer->materialAt(kHeadColourSlot);
    if (headMaterial) {
        // Tweens still running on this material would fight the pulse over its colour, so they go
        // before the ready colour is set.
        platform::tween::killAll(platform::Ref<platform::RefTarget>(headMaterial.get()));
        headMaterial->setColor(activeColor);
        pulse = platform::tween::colorTo(platform::Ref<platform::Material>(headMaterial.get()),
                                         hightlightColor, hightlightTime)
                    .setLoops(-1, platform::LoopType::Yoyo);
    }
    const float scaleX = transform().localScale().x;
    // Dividing cancels the latch's scale: at scale 0.5 the radius is set to 4, which the scale
    // brings back to 2. A scale of zero leaves the radius alone.
    if (head && scaleX != 0.0f) head->setRadius(kHeadRadius / scaleX);
    if (grassFx && grassFx->transform().childCount() > 0)
        childGrassFx = platform::Ref<platform::ParticleSystem>(
            grassFx->transform().child(0)->object().getComponent<platform::ParticleSystem>());
}

void Latch::DoFrame() {
    // No touch is read while the blocked shake plays, so a second attempt cannot start on top of
    // it.
    if (visualBlocking || platform::Input::touchCount() == 0) return;
    const platform::Touch touch = platform::Input::touch(0);
    const platform::Vec3 p{touch.position.x, touch.position.y, 0.0f};
    switch (touch.phase) {
        case platform::TouchPhase::Ended:
        case platform::TouchPhase::Canceled:
            ReleaseTouch(p);
            break;
        case platform::TouchPhase::Moved:
            Swipe(p);
            break;
        case platform::TouchPhase::Began:
            TouchDown(p);
            break;
        case platform::TouchPhase::Stationary:
            break;
    }
}

void Latch::TouchDown(platform::Vec3 p) {
    if (activated) return;
    const platform::Camera* camera = platform::Camera::mainCamera();
    if (!camera || !head) return;
    const platform::Ray ray = camera->screenPointToRay(p);
    platform::RaycastHit hit;
    if (!platform::Physics::raycast(ray.origin, ray.direction, hit, kTouchRayLength, kLatchHeads)) return;
    // Heads of other latches can be on the same layer, so the hit must be this latch's own.
    if (hit.collider != head.get()) return;
    touched = true;
    touchPos = p;
}

void Latch::ReleaseTouch(platform::Vec3 p) {
    if (!touched) return;
    touched = false;
    // A release counts as a tap only if the finger ended close to where it went down. A longer
    // drag that Swipe did not accept ends here without effect.
    if (!activated && ScreenFraction(p, touchPos) < CLICK_THRESHOLD) Activate();
}

void Latch::Swipe(platform::Vec3 p) {
    if (!touched || activated) return;
    // Measured from the point of the press, not from the previous move, so a slow drag counts as
    // soon as its whole length reaches the threshold.
    if (ScreenFraction(p, touchPos) < SWIPE_THRESHOLD) return;
    const platform::Camera* camera = platform::Camera::mainCamera();
    const platform::Vec3 u =
        ScreenOf(camera, endHitPosTrans.get()) - ScreenOf(camera, startHitPosTrans.get());
    const platform::Vec3 v = p - touchPos;
    const double lengths = static_cast<double>(u.magnitude()) * static_cast<double>(v.magnitude());
    // Without a camera both markers come out as zero, so `u` has no length and no angle exists.
    // The test also keeps zero out of the division below.
    if (lengths < 1e-15) return;
    // Rounding can push the quotient slightly past 1 or -1, where acos gives NaN and a perfectly
    // straight swipe would fail the comparison. With the markers' line (100, 0), a swipe of (-50,
    // 5) gives about 174 degrees and counts, while (-50, 20) gives about 158 and does not.
    const double cosine = std::clamp(static_cast<double>(platform::Vec3::dot(u, v)) / lengths, -1.0, 1.0);
    const double degrees = std::acos(cosine) * 180.0 / 3.14159265358979323846;
    if (degrees >= kSwipeMinDegrees) Activate();
}

// The touch handlers test `activated` before they call this. A blocked attempt leaves it false, so
// the latch can be tried again once the block is gone.
void Latch::Activate() {
    if (Blocked()) {
        ShakeBlocked();
        return;
    }
    // Set before the event is raised, so listeners already find the latch used.
    activated = true;
    OnLatchTriggered.raise();
    Slide();
}

bool Latch::Blocked() const {
    if (!head) return false;
    const platform::Vec3 start = StartHitPos();
    // The same direction and length as the slide, so the ray covers the way the latch is about to
    // go.
    const platform::Vec3 along = -head->transform().right();
    for (const platform::RaycastHit& hit : platform::Physics::raycastAll(
             {start.x, kBlockRayHeight, start.z}, along, distance(), platform::LayerMask::everything())) {
        // The latch's own size box can lie on the ray and must not count. All hits are looked at
        // because a block may stand behind something else.
        if (!hit.collider || hit.collider == sizeBox.get()) continue;
        if (hit.collider->object().compareTag(kBlockTag)) return true;
    }
    return false;
}

void Latch::ShakeBlocked() {
    if (!head) return;
    const platform::Ref<platform::Transform> node(&head->transform());
    platform::tween::killAll(node);
    visualBlocking = true;
    const platform::Ref<Latch> self(this);
    platform::tween::move(node, node->position() - node->right() * kShakeDistance, kShakeSeconds)
        .setLoops(kShakeLoops, platform::LoopType::Yoyo)
        .onComplete([self] {
            // Touches are read again only from here on.
            if (Latch* latch = self.get()) latch->visualBlocking = false;
        });
}

void Latch::Slide() {
    // A used latch keeps its used colour: the ready pulse would paint over it.
    pulse.kill();
    if (headMaterial)
        platform::tween::colorTo(platform::Ref<platform::Material>(headMaterial.get()), disableColor,
                                 moveDuration);
    const platform::Vec3 p0 = head ? head->transform().position() : transform().position();
    const platform::Vec3 right = head ? head->transform().right() : transform().right();
    const platform::Vec3 p1 = p0 - right * distance();
    const platform::Ref<Latch> self(this);
    platform::tween::virtualFloat(0.0f, 1.0f, moveDuration, [self, p0, p1](float t) {
        Latch* latch = self.get();
        if (!latch) return;
        latch->transform().setPosition(p0 + (p1 - p0) * t);
        // Looked up at each step rather than held, so the slide copes with the field going away
        // midway.
        Field* field = CurrentField();
        if (field && latch->startHitPosTrans && latch->endHitPosTrans &&
            field->Carve(latch->startHitPosTrans->position(), latch->endHitPosTrans->position(),
                         kStripRadius))
            latch->ShowGrassFx();
    }).onComplete([] {
          // Updated once after the whole strip is cut instead of at every step of the slide.
          Field::UpdateNavMesh();
      }).link(self);
}

// Keeps the spray on while cuts keep coming: each call restarts the linger timer, and only the
// first one has to switch the emission on. Cuts at 0, 0.1 and 0.2 s end the spray at 0.4 s.
void Latch::ShowGrassFx() {
    if (grassFxTween.isActive()) {
        grassFxTween.kill();
    } else {
        SetGrassEmission(kSprayRate, kChildSprayRate);
    }
    const platform::Ref<Latch> self(this);
    grassFxTween = platform::tween::delayedCall(kSprayLinger, [self] {
        Latch* latch = self.get();
        if (!latch) return;
        latch->SetGrassEmission(0.0f, 0.0f);
        // With the handle cleared, the next cut takes the branch that switches the emission on
        // again.
        latch->grassFxTween = {};
    });
    grassFxTween.link(self);
}

void Latch::SetGrassEmission(float rate, float childRate) {
    if (grassFx) grassFx->rateOverTime = rate;
    if (childGrassFx) childGrassFx->rateOverTime = childRate;
}

// The slide's length: the box's size along z times its own scale and the latch's. A size of 3 with
// scales 2 and 0.5 gives 3. Without a box it is 0 and the slide covers no ground.
float Latch::distance() const {
    if (!sizeBox) return 0.0f;
    return sizeBox->transform().localScale().z * sizeBox->size().z * transform().localScale().z;
}

platform::Vec3 Latch::StartHitPos() const {
    return startHitPosTrans ? startHitPosTrans->position() : transform().position();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Latch, "Latch") {
    type.field("activeColor", &Kivo::Latch::activeColor);
    type.field("disableColor", &Kivo::Latch::disableColor);
    type.field("hightlightColor", &Kivo::Latch::hightlightColor);
    type.field("moveDuration", &Kivo::Latch::moveDuration);
    type.field("hightlightTime", &Kivo::Latch::hightlightTime);
    type.field("head", &Kivo::Latch::head);
    type.field("headRenderer", &Kivo::Latch::headRenderer);
    type.field("sizeBox", &Kivo::Latch::sizeBox);
    type.field("startHitPosTrans", &Kivo::Latch::startHitPosTrans);
    type.field("endHitPosTrans", &Kivo::Latch::endHitPosTrans);
    type.field("grassFx", &Kivo::Latch::grassFx);
    type.operation("Activate", &Kivo::Latch::Activate);
    type.operation("ShowGrassFx", &Kivo::Latch::ShowGrassFx);
}
