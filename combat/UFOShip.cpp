/*
 * Flies a saucer round a closed path and takes away what its trigger touches. On start the path,
 * spin and light tweens are launched once and then run by themselves; the physics callbacks do the
 * rest. onTriggerStay filters a collider through Catchable, deals the hit and hands what may be
 * taken to PullUp, which parents it to the hole. That parent is also the mark by which later calls
 * know a body is already caught. onPhysicsStep separately sets the hum from the saucer's own
 * movement and the leader's distance.
 */
#include "combat/UFOShip.h"

#include <algorithm>
#include <string>

#include "combat/CannonDamage.h"
#include "core/Analytics.h"
#include "core/Preference.h"
#include "core/Profile.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/DamageInfo.h"
#include "level/IDamage.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

constexpr int kPathResolution = 10;
constexpr int kBeamDamage = 100;
constexpr float kPullSeconds = 0.6f;
constexpr float kPulledScale = 0.7f;
constexpr float kSpinSeconds = 0.3f;
constexpr float kLedSeconds = 1.0f;
constexpr const char* kNoPath = "GrassMachine not setup path";

bool OnCatchableLayer(int layer) {
    return layer == 13 || layer == 10 || layer == 23;
}

bool SoundOn() {
    // With no Preference instance the sound counts as off.
    const Preference* preference = Preference::Instance();
    return preference && preference->SfxOn();
}

}  // namespace

void UFOShip::onCreate() {
    audioSource = platform::Ref<platform::AudioSource>(getComponent<platform::AudioSource>());
}

void UFOShip::onStart() {
    Trigger();
    Spin();
    // The old count becomes the index, so saucers are numbered from 0 in the order they start
    // after a reset.
    index = UFOCount++;
}

void UFOShip::Spin() {
    // A turn of 360 degrees ends in the pose it began in, so restarting it every 0.3 s shows no
    // jump.
    if (suckFx)
        platform::tween::localRotateBy(suckFx, {0.0f, 360.0f, 0.0f}, kSpinSeconds)
            .setEase(platform::Ease::Linear)
            .setLoops(-1, platform::LoopType::Restart);
    for (const platform::Ref<platform::MeshRenderer>& led : ledFx) {
        if (!led) continue;
        // Yoyo plays the fade to white and then back, so a full pulse lasts 2 s.
        if (const std::shared_ptr<platform::Material> material = led->material())
            platform::tween::colorTo(platform::refTo(material.get()), platform::Color::white(), kLedSeconds)
                .setEase(platform::Ease::Linear)
                .setLoops(-1, platform::LoopType::Yoyo);
    }
}

void UFOShip::Trigger() {
    // The closing point is offset zero, the start itself. With points (3,0,0) and (3,0,4) the legs
    // are 3, 4 and 5, so total is 12 and a lap at Velocity 5 takes 2.4 s.
    points.push_back({});
    float total = points.front().magnitude();
    for (std::size_t i = 1; i < points.size(); ++i)
        total += platform::Vec3::distance(points[i - 1], points[i]);
    // An empty list ends here too, as it then holds just the zero point. The negated test also
    // refuses a NaN length.
    if (!(total > 0.0f)) {
        platform::log::error(kNoPath);
        return;
    }
    if (!(Velocity > 0.0f)) {
        platform::log::error("UFOShip \"" + object().name() + "\": Velocity must be above 0; it stays put");
        return;
    }
    platform::PathOptions options;
    options.local = true;
    options.resolution = kPathResolution;
    platform::tween::path(platform::Ref<platform::Transform>(&transform()), points, total / Velocity, options)
        .setRelative()
        .setEase(platform::Ease::Linear)
        .setLoops(-1, platform::LoopType::Incremental);
}

bool UFOShip::Catchable(const platform::Collider& other) const {
    // A body on its way up can go on touching the beam for the 0.6 s of the pull; without this
    // test it would be hit and tweened again.
    if (hole && other.transform().parent() == hole.get()) return false;
    if (!OnCatchableLayer(other.object().layer())) return false;
    const Baby* baby = other.getComponent<Baby>();
    return !baby || !baby->Invulnerable();
}

void UFOShip::onTriggerStay(platform::Collider& other) {
    if (!Catchable(other)) return;
    Baby* baby = other.getComponent<Baby>();
    if (IDamage* victim = DamageableOn(other.object())) {
        // The return value is read as the health left. Only a baby is judged by it: other victims
        // are pulled up whatever remains, and so is an object with nothing to damage.
        const int left = victim->TakeDamage(DamageInfo(DamageType::UFO, platform::Vec3{}, kBeamDamage));
        // A baby the hit did not kill (between hits, driving, saved by armour) stays in play: taking it
        // would leave a living baby nobody can see, and the level could never be lost.
        if (baby && left > 0) return;
        if (baby) {
            // At level 3 the saucer with index 0 logs "level_3_ufo_kill_0"; a missing profile
            // counts as level 0.
            const Profile* profile = Profile::Instance();
            if (Analytics* analytics = Analytics::Instance())
                analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 0) + "_ufo_kill_" +
                                    std::to_string(index));
        }
    }
    PullUp(other);
}

void UFOShip::PullUp(platform::Collider& other) {
    // Made kinematic first, so that physics does not pull against the tween that carries it.
    if (platform::RigidBody* body = other.getComponent<platform::RigidBody>()) body->setKinematic(true);
    platform::Transform& caught = other.transform();
    // With no hole to fly to, the catch vanishes at once.
    if (!hole) {
        caught.object().setActive(false);
        return;
    }
    const platform::Vec3 shrunk = caught.lossyScale() * kPulledScale;
    caught.setParent(hole.get(), true);
    // The catch may be destroyed during the pull, so the callback holds a Ref and checks it before
    // use.
    const platform::Ref<platform::Object> taken(&other.object());
    platform::tween::localMove(platform::Ref<platform::Transform>(&caught), {}, kPullSeconds)
        .setEase(platform::Ease::InQuad)
        .onComplete([taken] {
            if (platform::Object* gone = taken.get()) gone->setActive(false);
        });
    platform::tween::scaleTo(platform::Ref<platform::Transform>(&caught), shrunk, kPullSeconds);
}

float UFOShip::LeaderFactor() const {
    const BabyGroup* squad = BabyGroup::Instance.get();
    const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    if (!leader) return 0.0f;
    // Falls in a straight line from 1 at the leader to 0 at soundDistance: 2 units away gives 1 -
    // 2/5 = 0.6. The min keeps it from turning negative further out.
    return 1.0f -
           std::min(1.0f, platform::Vec3::distance(leader->transform().position(), transform().position()) /
                              soundDistance);
}

void UFOShip::onPhysicsStep() {
    platform::AudioSource* source = audioSource.get();
    if (!SoundOn()) {
        if (source) source->setVolume(0.0f);
        return;
    }
    trackDistance = platform::Vec3::distance(transform().position(), lastTrackPosition);
    // The reference position moves only after this test is passed, so slow steps in one direction
    // add up: at 0.015 a step against the default 0.02, the second step measures 0.03 and passes.
    // Until then the volume stays as it was.
    if (trackDistance <= walkVelocity) return;
    if (source && !source->isPlaying()) source->play();
    targetVolume = LeaderFactor();
    if (source) source->setVolume(volumeScale * targetVolume);
    lastTrackPosition = transform().position();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UFOShip, "UFOShip") {
    type.field("points", &Kivo::UFOShip::points);
    type.field("Velocity", &Kivo::UFOShip::Velocity);
    type.field("hole", &Kivo::UFOShip::hole);
    type.field("suckFx", &Kivo::UFOShip::suckFx);
    type.field("ledFx", &Kivo::UFOShip::ledFx);
    type.field("walkVelocity", &Kivo::UFOShip::walkVelocity);
    type.field("targetVolume", &Kivo::UFOShip::targetVolume);
    type.field("rate", &Kivo::UFOShip::rate);
    type.field("volumeScale", &Kivo::UFOShip::volumeScale);
    type.operation("Trigger", &Kivo::UFOShip::Trigger);
}
