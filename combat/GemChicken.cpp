/*
 * Takes a chicken from hidden to gone through a chain of callbacks. A Baby entering the trigger
 * calls Active, which grows the model, waits, and then starts the path run and the gem routine
 * together. OnMoveComplete, registered as an operation, stops the gems and flies the chicken away.
 * Gems therefore end at MaxGems or at that call, whichever comes first.
 */
#include "combat/GemChicken.h"

#include "core/Analytics.h"
#include "core/ExtensionMethods.h"
#include "core/Profile.h"
#include "level/GamePath.h"
#include "level/Gameplay.h"
#include "level/MovePath.h"
#include "platform/anim/Animator.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr float kAppearSeconds = 0.3f;
constexpr float kGemGrowSeconds = 0.26f;
constexpr float kGemJumpPower = 0.5f;
constexpr float kGemJumpSeconds = 0.5f;
// The flight away: this far along forward-and-half-up, over this long.
constexpr float kFlyDistance = 7.5f;
constexpr float kFlySeconds = 5.0f;
// The routine is started and stopped by this same name, so OnMoveComplete needs no handle to it.
constexpr const char* kSpawnRoutine = "IE_SpawnGem";

void trigger(const platform::Ref<platform::Animator>& animator, const char* name) {
    if (animator) animator->setTrigger(name);
}

}  // namespace

void GemChicken::onCreate() {
    gamePath = platform::Ref<GamePath>(getComponent<GamePath>());
    movePath = platform::Ref<MovePath>(getComponent<MovePath>());
    if (movePath) {
        animator = platform::Ref<platform::Animator>(movePath->object().getComponentInChildren<platform::Animator>(true));
        // Hands over the points here, well before Active calls Play.
        if (gamePath) movePath->positions = gamePath->GetPathPoints(gamePath->transform());
    }
    if (model) {
        // Must be read before the scale is zeroed. Only x is kept, so the model grows back
        // uniformly: a scale of (1, 2, 1) would return as (1, 1, 1).
        modelScale = model->localScale().x;
        model->setLocalScale(platform::Vec3::zero());
    }
    collider = platform::Ref<platform::Collider>(getComponent<platform::Collider>());
}

void GemChicken::onTriggerEnter(platform::Collider& other) {
    // The flag blocks repeats even when there is no collider to switch off. Active does not test
    // it, so calling that operation directly is not held back.
    if (actived || other.object().tag() != "Baby") return;
    const Profile* profile = Profile::Instance();
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 1) + "_enviroment_chickengem");
    Active();
    if (collider) collider->setEnabled(false);
    actived = true;
}

// Two waits run in sequence, 0.3 s of growth and then idleStartDuration. The chicken may be
// destroyed during either, so each callback fetches it again through self.
void GemChicken::Active() {
    if (!model) return;
    const platform::Ref<GemChicken> self(this);
    platform::tween::scaleTo(model, modelScale, kAppearSeconds).onComplete([self] {
        GemChicken* chicken = self.get();
        if (!chicken) return;
        ExtensionMethods::DelayRoutine(*chicken, chicken->idleStartDuration, [self] {
            GemChicken* running = self.get();
            if (!running) return;
            trigger(running->animator, "Run");
            if (running->movePath) running->movePath->Play();
            running->startRoutine(kSpawnRoutine, running->IE_SpawnGem());
        });
    });
}

void GemChicken::OnMoveComplete() {
    // Stopped first, so no gem drops while the chicken idles or flies off.
    stopRoutine(kSpawnRoutine);
    trigger(animator, "Idle");
    platform::Transform& mover = movePath ? movePath->transform() : transform();
    // The direction is not normalized: with a level forward the chicken goes 7.5 ahead and 3.75
    // up, about 8.4 in all. The end point is fixed now, before the delay.
    const platform::Vec3 to = mover.position() + (mover.forward() + platform::Vec3::up() * 0.5f) * kFlyDistance;
    const platform::Ref<platform::Animator> flyer = animator;
    const platform::Ref<platform::Object> chicken(&object());
    // Fly is tied to the tween's start instead of being triggered here, which leaves the Idle set
    // above to show during idleCompleteDuration.
    platform::tween::move(platform::Ref<platform::Transform>(&mover), to, kFlySeconds)
        .setDelay(idleCompleteDuration)
        .onStart([flyer] { trigger(flyer, "Fly"); })
        .onComplete([chicken] {
            if (chicken) chicken->setActive(false);
        });
}

platform::Routine GemChicken::IE_SpawnGem() {
    for (int i = 0; i < MaxGems; ++i) {
        // The wait precedes the first gem too: a rate of 0.5 drops gems 0.5, 1.0 and 1.5 s into
        // the run, and so on up to MaxGems.
        co_await platform::wait::seconds(spawnGemRate);
        SpawnGem();
    }
}

void GemChicken::SpawnGem() {
    if (!gemTemplate) return;
    Gameplay* gameplay = Gameplay::Instance.get();
    // Parented to the level driver, not the chicken, so gems already dropped stay when the chicken
    // moves on or is hidden.
    platform::Object* gem = platform::instantiate(gemTemplate, transform().position(), platform::Quat::identity(),
                                                  gameplay ? &gameplay->object() : nullptr);
    if (!gem) return;
    const platform::Ref<platform::Transform> t(&gem->transform());
    // Read before zeroing, so the gem grows to whatever size its template has.
    const platform::Vec3 full = gem->transform().localScale();
    gem->transform().setLocalScale(platform::Vec3::zero());
    platform::tween::scaleTo(t, full, kGemGrowSeconds);
    // Looked up at each drop, so a destination that moves is followed. Without one the gem lands
    // below its starting point, since the height is forced to 0.
    const platform::Vec3 spot = gemDestinalTransform ? gemDestinalTransform->position() : transform().position();
    // Runs alongside the growth: the gem reaches full size after 0.26 s, about halfway through its
    // 0.5 s hop.
    platform::tween::jump(t, {spot.x, 0, spot.z}, kGemJumpPower, 1, kGemJumpSeconds);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GemChicken, "GemChicken") {
    type.field("gemTemplate", &Kivo::GemChicken::gemTemplate);
    type.field("spawnGemRate", &Kivo::GemChicken::spawnGemRate);
    type.field("idleStartDuration", &Kivo::GemChicken::idleStartDuration);
    type.field("idleCompleteDuration", &Kivo::GemChicken::idleCompleteDuration);
    type.field("spawnTransform", &Kivo::GemChicken::spawnTransform);
    type.field("gemDestinalTransform", &Kivo::GemChicken::gemDestinalTransform);
    type.field("model", &Kivo::GemChicken::model);
    type.operation("OnMoveComplete", &Kivo::GemChicken::OnMoveComplete);
    type.operation("Active", &Kivo::GemChicken::Active);
}
