/*
 * A path tween moves the mower while onFrame watches how far it has come and cuts, updates
 * navigation and sets the hum at each step. Trigger checks the path and the speed, then sets
 * Actived, which both the cutting and the running over depend on. It is called from onCreate or by
 * the switch's event. For a Once mower the tween's completion leads to DriveEnded, which undoes
 * what Trigger switched on; a Loop tween repeats without end.
 */
#include "level/GrassMachine.h"

#include <algorithm>
#include <cmath>

#include "core/Analytics.h"
#include "core/Preference.h"
#include "core/Profile.h"
#include "core/Rotate.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/DamageInfo.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "level/Level.h"
#include "level/RectDomain.h"
#include "level/Switcher.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/audio/AudioSource.h"
#include "platform/event/Handler.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {
namespace {

// A new cut each time the mower has travelled this far.
constexpr float kCutStep = 0.1f;
constexpr int kPathResolution = 10;
constexpr float kLookAhead = 0.01f;
constexpr int kRunOverDamage = 100;
constexpr const char* kNoPath = "GrassMachine not setup path";

// Missing preferences count as sound off.
bool SoundOn() {
    const Preference* preference = Preference::Instance();
    return preference && preference->SfxOn();
}

}  // namespace

void GrassMachine::onCreate() {
    SpinWheels(false);
    if (Switcher* lever = switcher.get()) {
        // The switch leaves the mower's hierarchy for that of its parent, so it stays where it is
        // when the mower drives off.
        lever->transform().setParent(transform().parent(), true);
        lever->object().setActive(usingTriger);
    }
    // Infinitely far away, so the first driving frame with a field always passes the distance test
    // and cuts at once.
    lastPos = platform::Vec3{std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity(),
                             std::numeric_limits<float>::infinity()};
    // This can start the drive before onStart has fetched the field. onFrame tests the field for
    // that reason, and cutting begins once it is there.
    if (!usingTriger) Trigger();
    // Follows the order of creation, and tells the mowers of a level apart in the analytics event.
    index = GrassMachineCount++;
}

// The subscription lasts only while the component is enabled: onDisable drops it, so a disabled
// mower no longer answers its switch.
void GrassMachine::onEnable() {
    if (Switcher* lever = switcher.get())
        switchSubscription =
            lever->OnTriggered.subscribe(platform::Handler<>::bind(this, &GrassMachine::Trigger));
}

void GrassMachine::onDisable() {
    switchSubscription.reset();
}

void GrassMachine::onStart() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    field = platform::Ref<Kivo::Field>(level ? level->Field() : nullptr);
}

float GrassMachine::PathLength() const {
    // front and back may not be called on an empty vector, so this test must come first.
    if (points.empty()) return 0.0f;
    float length = points.front().magnitude() + points.back().magnitude();
    for (std::size_t i = 1; i < points.size(); ++i) length += (points[i] - points[i - 1]).magnitude();
    return length;
}

// Each failed check returns before anything has changed, so a mower with a bad setup stays idle
// with its wheels still. A missing audio source only gives a warning, and the mower drives without
// sound.
void GrassMachine::Trigger() {
    if (!audioSource) platform::log::warning("Grassmachine audiosource null");
    if (points.empty()) {
        platform::log::warning(kNoPath);
        return;
    }
    const float length = PathLength();
    // Points that all lie on the start give a length of zero. Written as a negated comparison, the
    // test also catches a NaN, as does the one for Velocity, which is a divisor below.
    if (!(length > 0.0f)) {
        platform::log::error(kNoPath);
        return;
    }
    if (!(Velocity > 0.0f)) {
        platform::log::error("GrassMachine \"" + object().name() +
                             "\": Velocity must be above 0; it stays put");
        return;
    }
    std::vector<platform::Vec3> route = points;
    // The points are offsets, so a zero vector is the start itself and closes the round. With
    // points (3, 0, 0) and (3, 0, 4) the legs are 3, 4 and 5, and a Velocity of 5 gives a round
    // time of 12 / 5 = 2.4.
    if (Type == GrassMachineType::Loop) route.push_back({});
    Actived = true;
    SpinWheels(true);
    if (audioSource && SoundOn()) audioSource->play();
    platform::PathOptions options;
    options.lookAhead = kLookAhead;
    options.resolution = kPathResolution;
    // Linear easing keeps the pace even, so the cuts come at a regular rate and a Loop mower does
    // not slow down at its start.
    platform::TweenHandle drive = platform::tween::path(platform::Ref<platform::Transform>(&transform()),
                                                        std::move(route), length / Velocity, options)
                                      .setRelative()
                                      .setEase(platform::Ease::Linear);
    if (Type == GrassMachineType::Loop) {
        drive.setLoops(-1, platform::LoopType::Restart);
        return;
    }
    // The callback may run after the mower has been destroyed, so it holds a Ref and does nothing
    // when that gives null.
    const platform::Ref<GrassMachine> self(this);
    drive.onComplete([self] {
        if (GrassMachine* mower = self.get()) mower->DriveEnded();
    });
}

// Clearing Actived makes the standing mower harmless, since onTriggerEnter tests it.
void GrassMachine::DriveEnded() {
    SpinWheels(false);
    Actived = false;
    setEnabled(false);
    if (audioSource) audioSource->stop();
}

// The work is tied to distance and not to time, so a standing mower costs one comparison and its
// volume is not recalculated.
void GrassMachine::onFrame() {
    if (field && Actived && platform::Vec3::distance(transform().position(), lastPos) > kCutStep) {
        Cut();
        lastPos = transform().position();
        FollowLeader();
    }
    // Runs after FollowLeader, so with the sound turned off in mid-drive it overrides the volume
    // just set.
    if (!SoundOn() && audioSource) audioSource->setVolume(0.0f);
}

// The band's centre line runs from a to b, square to the driving direction. With a clearWidth of
// 0.4 and a clearRadius of 0.1, h is 0.2 and the navigation radius is the square root of 0.04 +
// 0.01, about 0.224, which reaches the band's corners. Navigation is updated only when Carve
// reports a cut, so driving over bare ground does not cost an update.
void GrassMachine::Cut() {
    const platform::Vec3 position = transform().position();
    const float h = clearWidth / 2.0f;
    const platform::Vec3 ahead = position + transform().forward() * aHeadRange;
    const platform::Vec3 a = ahead - transform().right() * h;
    const platform::Vec3 b = ahead + transform().right() * h;
    const RectDomain band(a, b, clearRadius);
    if (field->Carve(position, &band))
        Field::UpdateNavRegion((a + b) * 0.5f, std::sqrt(h * h + clearRadius * clearRadius));
}

void GrassMachine::FollowLeader() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    leaderBaby = platform::Ref<platform::Transform>(leader ? &leader->transform() : nullptr);
    // Falls off in a straight line: a leader 2 away gives 1 - 2 / 5 = 0.6, and a volumeScale of
    // 0.8 makes that 0.48. The min keeps the result from going below zero beyond soundDistance,
    // and without a leader the hum is silent.
    targetVolume = leader ? 1.0f - std::min(1.0f, platform::Vec3::distance(leader->transform().position(),
                                                                           transform().position()) /
                                                      soundDistance)
                          : 0.0f;
    if (audioSource) audioSource->setVolume(volumeScale * targetVolume);
}

void GrassMachine::onTriggerEnter(platform::Collider& other) {
    if (!Actived) return;
    IDamage* victim = other.getComponent<IDamage>();
    if (!victim) return;
    // Points from the mower to the victim and is passed on as the direction of the blow.
    const platform::Vec3 away = (other.transform().position() - transform().position()).normalized();
    const int left = victim->TakeDamage(DamageInfo(DamageType::Normal, away, kRunOverDamage));
    // Only a baby with nothing left is logged. Survivors and other damageable things end here,
    // after the damage has been dealt.
    if (left > 0 || !other.getComponent<Baby>()) return;
    const Profile* profile = Profile::Instance();
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 0) +
                            "_grass_machine_kill_" + std::to_string(index));
}

void GrassMachine::CheckNull(const std::string& levelName) {
    const std::string& name = object().name();
    if (!wheel1) platform::log::warning(levelName + " wheel1 Null" + name);
    if (!wheel2) platform::log::warning(levelName + "wheel2 Null" + name);
    if (!switcher) platform::log::warning(levelName + "switcher null" + name);
    if (!audioSource) platform::log::warning(levelName + "Audio Source null" + name);
}

// Either wheel may be missing. Spinning is switched through the Rotate component's enabled state.
void GrassMachine::SpinWheels(bool spin) {
    if (Rotate* wheel = wheel1.get()) wheel->setEnabled(spin);
    if (Rotate* wheel = wheel2.get()) wheel->setEnabled(spin);
}

}  // namespace Kivo

// Registers the editor-set fields, and Trigger as an operation that can be found by name. Running
// state such as Actived, lastPos and index is left out and set up by the code above.
MEADOWRAID_TYPE(Kivo::GrassMachine, "GrassMachine") {
    type.field("switcher", &Kivo::GrassMachine::switcher);
    type.field("usingTriger", &Kivo::GrassMachine::usingTriger);
    type.field("points", &Kivo::GrassMachine::points);
    type.field("Type", &Kivo::GrassMachine::Type);
    type.field("Velocity", &Kivo::GrassMachine::Velocity);
    type.field("aHeadRange", &Kivo::GrassMachine::aHeadRange);
    type.field("clearWidth", &Kivo::GrassMachine::clearWidth);
    type.field("clearRadius", &Kivo::GrassMachine::clearRadius);
    type.field("wheel1", &Kivo::GrassMachine::wheel1);
    type.field("wheel2", &Kivo::GrassMachine::wheel2);
    type.field("volumeScale", &Kivo::GrassMachine::volumeScale);
    type.field("audioSource", &Kivo::GrassMachine::audioSource);
    type.operation("Trigger", &Kivo::GrassMachine::Trigger);
}
