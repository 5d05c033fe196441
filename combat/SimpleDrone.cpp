/*
 * Runs the drone as a two-state machine fed by its zone's trigger. onCreate picks the flight or
 * the sweep, which fills triggerDetect, notice and circleRender, and the later code works through
 * those and Motion() without asking again which parts to use. The trigger callback enters Noticed
 * and sets detected; Blink reads and clears that flag at each re-arm and leads back to Normal.
 * ChangeState carries out what a switch entails, while onFrame only beeps.
 */
#include "combat/SimpleDrone.h"

#include <algorithm>
#include <vector>

#include "combat/GunRedMan.h"
#include "combat/RedMan.h"
#include "core/ExtensionMethods.h"
#include "core/SoundManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/GamePath.h"
#include "level/TriggerDetect.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/routine/Wait.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr int kPathResolution = 10;
constexpr float kLookAhead = 1.0f;

void show(const platform::Ref<platform::Object>& object, bool shown) {
    if (object) object->setActive(shown);
}

void show(const platform::Ref<platform::Transform>& node, bool shown) {
    if (node) node->object().setActive(shown);
}

}  // namespace

platform::Sequence SimpleDrone::Sweep(const platform::Ref<platform::Transform>& rotateStart,
                                      const platform::Ref<platform::Transform>& rotateEnd, float delayTime,
                                      float rotateAngleSpeed,
                                      const platform::Ref<platform::RefTarget>& owner) {
    if (!rotateStart || !rotateEnd) return {};
    // The end rotation is read once, here, so moving or hiding rotateEnd afterwards doesn't alter
    // the sweep.
    const platform::Quat to = rotateEnd->rotation();
    const float angle = platform::Quat::angle(rotateStart->rotation(), to);
    // A 90 degree turn at speed 10 takes 9 seconds. A speed of zero or less gives no turning time
    // instead of a division by zero.
    const float turn = rotateAngleSpeed > 0.0f ? angle / rotateAngleSpeed : 0.0f;
    // A sweep of no length would loop on the spot for ever.
    if (!(turn + delayTime > 0.0f)) return {};
    platform::Sequence sweep = platform::tween::sequence();
    // The delay is split because Yoyo plays the sequence backwards from each end, where two halves
    // meet. With delayTime 1 the head rests 0.5 seconds at the very start, then a full second at
    // each turning point.
    sweep.appendInterval(delayTime / 2.0f)
        .append(platform::tween::rotateTo(rotateStart, to, turn).setEase(platform::Ease::Linear))
        .appendInterval(delayTime / 2.0f);
    sweep.setLoops(-1, platform::LoopType::Yoyo);
    sweep.setEase(platform::Ease::Linear);
    sweep.link(owner);
    return sweep;
}

// The null test has to stay first: the other tests read the baby, and OnDectected passes in the
// result of its component lookup unchecked.
bool SimpleDrone::IsDeatect(const Baby* baby) {
    if (!baby || baby->Invulnerable() || baby->Invisible() || baby->IsWhite()) return false;
    return baby->State() != Baby::BabyState::Dead && baby->State() != Baby::BabyState::Dummy;
}

void SimpleDrone::onCreate() {
    // Must be found before the mode is set up, since SetUpPathMode asks it for the points.
    gamePath = platform::Ref<GamePath>(getComponent<GamePath>());
    state = State::Normal;
    if (movePath)
        SetUpPathMode();
    else
        SetUpSweepMode();
    // From here on the parts chosen by the mode are used, so this can't move above the set-up,
    // where notice and circleRender are still empty.
    show(notice, false);
    show(rotateEnd, false);
    // Taken before any alert can recolour the circle, as ChangeState restores this colour on the
    // way back to Normal.
    if (circleRender) normalColor = circleRender->color;
    if (TriggerDetect* zone = triggerDetect.get()) {
        // The zone holds the callback, so it reaches the drone through a Ref and does nothing if
        // the drone is gone.
        const platform::Ref<SimpleDrone> self(this);
        zone->EnterCallback = [self](platform::Object* target) {
            if (SimpleDrone* drone = self.get()) drone->OnDectected(target);
        };
        detectCollider = platform::Ref<platform::Collider>(zone->getComponent<platform::Collider>());
    }
    startRoutine("Blink", Blink());
}

void SimpleDrone::SetUpPathMode() {
    triggerDetect = triggerDetectMove;
    notice = movenoticeLight;
    circleRender = moveCircleRender;
    show(rotateStart, false);
    show(moveModel, true);
    const std::vector<platform::Vec3> points =
        gamePath ? gamePath->GetPathPoints(transform()) : std::vector<platform::Vec3>{};
    const float length = ExtensionMethods::GetDistance(points);
    // Guards the division below. The zone, light and circle are already chosen by now, so a drone
    // without a usable path still detects and alerts.
    if (!(length > 0.0f) || !(moveSpeed > 0.0f)) {
        platform::log::warning("SimpleDrone \"" + object().name() + "\": no path to fly; it hovers in place");
        return;
    }
    platform::PathOptions options;
    options.type = platform::PathType::Linear;
    options.lookAhead = kLookAhead;
    options.resolution = kPathResolution;
    // The duration comes from the length, so moveSpeed is in units a second: 30 units at speed 10
    // take 3 seconds each way. The linear ease keeps that speed even along the path.
    moveTween = platform::tween::path(platform::Ref<platform::Transform>(&transform()), points,
                                      length / moveSpeed, options)
                    .setEase(platform::Ease::Linear)
                    .setLoops(-1, platform::LoopType::Yoyo);
}

void SimpleDrone::SetUpSweepMode() {
    triggerDetect = triggerDetectiInPlace;
    notice = stayNoticeLight;
    circleRender = stayCircleRender;
    show(rotateStart, true);
    show(moveModel, false);
    sequence =
        Sweep(rotateStart, rotateEnd, delayTime, rotateAngleSpeed, platform::Ref<platform::RefTarget>(this));
}

void SimpleDrone::onDestroy() {
    // Both motions loop without end, so they have to be stopped explicitly. Only the one for the
    // chosen mode was ever started.
    moveTween.kill();
    sequence.kill();
}

// With detectRate 0.05 the collider toggles about every 0.025 seconds and is re-armed about every
// 0.05. A report made in one window is cleared at the next re-arm, and only the re-arm after that,
// finding no new one, returns to Normal. The alert thus outlasts the last report by one to two
// windows, 0.05 to 0.1 seconds, plus frame rounding.
platform::Routine SimpleDrone::Blink() {
    for (;;) {
        co_await platform::wait::seconds(detectRate / 2.0f);
        platform::Collider* zone = detectCollider.get();
        // The wait comes before this test, so a drone without a zone idles from wait to wait
        // rather than spinning in the loop.
        if (!zone) continue;
        zone->setEnabled(!zone->enabled());
        if (!zone->enabled()) continue;
        // Re-armed: whoever is still inside enters again, so a window without a report means the zone
        // is empty.
        if (!detected) ChangeState(State::Normal);
        // Cleared after the test, so that the window now opening needs a report of its own.
        detected = false;
    }
}

void SimpleDrone::OnDectected(platform::Object* target) {
    if (!target || !target->compareTag("Baby") || !IsDeatect(target->getComponent<Baby>())) return;
    ChangeState(State::Noticed);
    // Set on repeat reports too. ChangeState ignores those, but the flag is what keeps Blink from
    // ending the alert.
    detected = true;
}

void SimpleDrone::onFrame() {
    if (state == State::Noticed) Beep();
}

void SimpleDrone::Beep() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    // startSoundTime isn't reset between alerts, so an alert that follows quickly still waits out
    // the rest of the half second.
    if (!leader || platform::Time::realTime() - startSoundTime <= noticedSoundRate) return;
    const float distance = platform::Vec3::distance(leader->transform().position(), transform().position());
    // At distance 1.5 of a 3.0 range the volume is 0.5. The cap at 1 keeps it from going negative
    // farther out, where the sound is still requested at volume 0.
    noticedSoundVolume = 1.0f - std::min(1.0f, distance / noticedRange);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("drone_active", noticedSoundVolume);
    startSoundTime = platform::Time::realTime();
}

// Returns the stored handle by reference, so ChangeState pauses and resumes the same motion that
// onCreate started.
platform::TweenHandle& SimpleDrone::Motion() {
    if (movePath) return moveTween;
    return sequence;
}

void SimpleDrone::ChangeState(State next) {
    // The zone reports a baby again at each re-arm; without this test the guards would be alerted
    // every time.
    if (state == next) return;
    state = next;
    if (state == State::Noticed) {
        if (circleRender) circleRender->color = noticeColor;
        show(notice, true);
        AlertGuards();
        Motion().pause();
        return;
    }
    // Only the return to Normal gets here. The motion was paused, not killed, so it carries on
    // from where it stopped.
    if (circleRender) circleRender->color = normalColor;
    Motion().play();
}

void SimpleDrone::AlertGuards() const {
    // Guards are sent to the zone's position, not the baby's, or to the drone's own position if it
    // has no zone.
    const platform::Vec3 zone =
        triggerDetect ? triggerDetect->transform().position() : transform().position();
    for (const platform::Ref<RedMan>& guard : noticeRedmans)
        if (RedMan* listed = guard.get()) listed->Notice(zone);
    for (const platform::Ref<GunRedMan>& gunman : noticeGunRedmans)
        if (GunRedMan* listed = gunman.get()) listed->Notice(zone);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SimpleDrone, "SimpleDrone") {
    type.field("movePath", &Kivo::SimpleDrone::movePath);
    type.field("noticeRedmans", &Kivo::SimpleDrone::noticeRedmans);
    type.field("noticeGunRedmans", &Kivo::SimpleDrone::noticeGunRedmans);
    type.field("triggerDetectiInPlace", &Kivo::SimpleDrone::triggerDetectiInPlace);
    type.field("triggerDetectMove", &Kivo::SimpleDrone::triggerDetectMove);
    type.field("rotateAngleSpeed", &Kivo::SimpleDrone::rotateAngleSpeed);
    type.field("delayTime", &Kivo::SimpleDrone::delayTime);
    type.field("detectRate", &Kivo::SimpleDrone::detectRate);
    type.field("rotateStart", &Kivo::SimpleDrone::rotateStart);
    type.field("rotateEnd", &Kivo::SimpleDrone::rotateEnd);
    type.field("moveModel", &Kivo::SimpleDrone::moveModel);
    type.field("noticeColor", &Kivo::SimpleDrone::noticeColor);
    type.field("moveSpeed", &Kivo::SimpleDrone::moveSpeed);
    type.field("stayCircleRender", &Kivo::SimpleDrone::stayCircleRender);
    type.field("moveCircleRender", &Kivo::SimpleDrone::moveCircleRender);
    type.field("stayNoticeLight", &Kivo::SimpleDrone::stayNoticeLight);
    type.field("movenoticeLight", &Kivo::SimpleDrone::movenoticeLight);
    type.field("noticedSoundVolume", &Kivo::SimpleDrone::noticedSoundVolume);
}
