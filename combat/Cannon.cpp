/*
 * Each frame measures the squad against the zone, settles the state through ChangeState and then
 * fires if the shot timer allows. Two timers run separately: detectTime limits how often the
 * cannon may calm down, and shootTime spaces the shots and advances only while Noticed.
 * ChangeState is the one place that pauses or resumes the motion, recolours the circle and primes
 * the first shot. onCreate must run first, since it builds the sweep and reads the zone's radius.
 */
#include "combat/Cannon.h"

#include "combat/Boom.h"
#include "combat/CannonDamage.h"
#include "combat/SimpleDrone.h"
#include "core/SoundManager.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/time/Time.h"

namespace Kivo {

void Cannon::onCreate() {
    // Takes the count before raising it, so the first cannon after a restart at 0 has index 0.
    index = CannonCount++;
    if (circleRender) normalColor = circleRender->color;
    state = State::Normal;
    sequence = SimpleDrone::Sweep(rotateStart, rotateEnd, delayTime, rotateAngleSpeed,
                                  platform::Ref<platform::RefTarget>(this));
    if (platform::SphereCollider* zone = detectCollider.get()) {
        // Turns the collider's local radius into a world radius: 2 at scale 1.5 gives 3. Only the
        // x scale is used, so the zone is taken as evenly scaled, and a later change of scale is
        // not followed.
        detectRadius = zone->radius() * zone->transform().lossyScale().x;
        zone->setEnabled(false);
    }
}

void Cannon::onDestroy() {
    sequence.kill();
}

bool Cannon::IsDeatect(const Baby* baby) {
    return SimpleDrone::IsDeatect(baby);
}

// Read afresh on each call, so a zone that moves is followed even though its radius is fixed at
// creation.
platform::Vec3 Cannon::ZoneCentre() const {
    return detectCollider ? detectCollider->transform().position() : transform().position();
}

bool Cannon::HasBabyInside() const {
    const BabyGroup* squad = BabyGroup::Instance.get();
    if (!squad) return false;
    const platform::Vec3 centre = ZoneCentre();
    for (const platform::Ref<Baby>& member : squad->Babies()) {
        const Baby* baby = member.get();
        if (!baby || baby->State() == Baby::BabyState::Dummy) continue;
        // The edge counts as inside, and one baby is enough to end the search.
        if (Utils::LandDistance(baby->transform().position(), centre) <= detectRadius) return true;
    }
    return false;
}

void Cannon::onFrame() {
    detected = HasBabyInside();
    // Noticing happens in the same frame, but calming down waits for the timer below.
    if (detected) ChangeState(State::Noticed);
    // With detectRate 0.05 and frames of 0.02 the timer reads 0.02, 0.04, 0.06 after a reset, so
    // the check passes on every third frame. It also runs while a baby is inside, so it does not
    // count from the moment the baby left.
    if (detectTime > detectRate) {
        detectTime = 0.0f;
        if (!detected) ChangeState(State::Normal);
        detected = false;
    }
    detectTime += platform::Time::frameTime();
    if (state != State::Noticed) return;
    // Tested before the frame time is added, so a shot primed by ChangeState above leaves in this
    // very frame. At shootRate 0.5 and frames of 0.125, the next one leaves four frames later.
    if (shootTime >= shootRate) Shoot();
    shootTime += platform::Time::frameTime();
}

void Cannon::Shoot() {
    if (animator) animator->setTrigger("Shoot");
    // Reset before the shell is built, so a failed build also waits a full interval before the
    // next try.
    shootTime = 0.0f;
    platform::Transform* parent = transform().parent();
    // The shell becomes a sibling of the cannon, so the sweeping barrel does not carry it along.
    platform::Object* shell = platform::instantiate(bulletTemplate, parent ? &parent->object() : nullptr);
    if (!shell) return;
    const std::string killEvent = "cannon_kill_" + std::to_string(index);
    // The shell may carry several damage pieces and bombs, and each reports its own kills, so all
    // of them get the suffix. The cannon with index 2 passes on "cannon_kill_2".
    for (CannonDamage* piece : shell->getComponentsInChildren<CannonDamage>(true))
        piece->SetKillEvent(killEvent);
    for (Boom* bomb : shell->getComponentsInChildren<Boom>(true)) bomb->SetKillEvent(killEvent);
    const platform::Vec3 from = bulletSpawnPos ? bulletSpawnPos->position() : transform().position();
    shell->transform().setPosition(from);
    // Always at the middle of the zone, wherever the baby stands in it.
    if (platform::RigidBody* body = shell->getComponent<platform::RigidBody>())
        body->setVelocity((ZoneCentre() - from).normalized() * bulletVelocity);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(shotSound, 1.0f);
}

platform::TweenHandle& Cannon::Motion() {
    if (movePath) return moveTween;
    return sequence;
}

void Cannon::ChangeState(State next) {
    // onFrame asks for Noticed on every frame with a baby inside. Without this return each of
    // those calls would prime shootTime again, and the cannon would fire every frame.
    if (state == next) return;
    state = next;
    if (state == State::Noticed) {
        shootTime = shootRate;
        if (circleRender) circleRender->color = noticeColor;
        Motion().pause();
        return;
    }
    if (circleRender) circleRender->color = normalColor;
    Motion().play();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Cannon, "Cannon") {
    type.field("movePath", &Kivo::Cannon::movePath);
    type.field("rotateAngleSpeed", &Kivo::Cannon::rotateAngleSpeed);
    type.field("delayTime", &Kivo::Cannon::delayTime);
    type.field("detectRate", &Kivo::Cannon::detectRate);
    type.field("rotateStart", &Kivo::Cannon::rotateStart);
    type.field("rotateEnd", &Kivo::Cannon::rotateEnd);
    type.field("moveSpeed", &Kivo::Cannon::moveSpeed);
    type.field("circleRender", &Kivo::Cannon::circleRender);
    type.field("noticeColor", &Kivo::Cannon::noticeColor);
    type.field("shootRate", &Kivo::Cannon::shootRate);
    type.field("animator", &Kivo::Cannon::animator);
    type.field("bulletSpawnPos", &Kivo::Cannon::bulletSpawnPos);
    type.field("bulletTemplate", &Kivo::Cannon::bulletTemplate);
    type.field("bulletVelocity", &Kivo::Cannon::bulletVelocity);
    type.field("detectCollider", &Kivo::Cannon::detectCollider);
    type.field("shotSound", &Kivo::Cannon::shotSound);
}
