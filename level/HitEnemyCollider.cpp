/*
 * Runs a short-lived gas cloud. At creation it notes its world scale, shrinks to zero and starts
 * the tween that grows it back and then deactivates it. Enabling it cuts the grass by the noted
 * scale, so creation has to come first. Each trigger contact with something damageable, babies
 * aside, becomes one hit, with slow motion and a camera shake for the last enemy and an analytics
 * event when a guard is left without health.
 */
#include "level/HitEnemyCollider.h"

#include "combat/CannonDamage.h"
#include "combat/GunRedMan.h"
#include "combat/RedMan.h"
#include "core/Analytics.h"
#include "core/Profile.h"
#include "level/Baby.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/render/Camera.h"
#include "platform/text/Text.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr float kCarveRadiusPerScale = 1.5f;
constexpr float kShakeSeconds = 0.3f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;

// Looks Gameplay up afresh, since it runs as a callback handed to SlowMotion and captures nothing.
void ShakeCamera() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    platform::Camera* camera = gameplay ? gameplay->Camera() : nullptr;
    if (!camera) return;
    platform::tween::shakePosition(platform::Ref<platform::Transform>(&camera->transform()), kShakeSeconds,
                                   gameplay->LastHitVibrate(), kShakeVibrato, kShakeRandomness, true);
}

bool IsGuard(const platform::Object& object) {
    return object.getComponent<RedMan>() || object.getComponent<GunRedMan>();
}

}  // namespace

void HitEnemyCollider::onCreate() {
    if (Gameplay* gameplay = Gameplay::Instance.get()) transform().setParent(&gameplay->transform(), true);
    // Read before the scale is zeroed below; the tween's target and the carving radius both come
    // from it.
    scale = transform().lossyScale().x;
    transform().setLocalScale(platform::Vec3::zero());
    const platform::Ref<platform::Object> cloud(&object());
    // The callback tests its Ref, so it does nothing if the object is gone when the tween ends.
    platform::tween::scaleTo(platform::Ref<platform::Transform>(&transform()), scale, timeScale).onComplete([cloud] {
        if (cloud) cloud->setActive(false);
    });
}

void HitEnemyCollider::onEnable() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    if (Field* field = level ? level->Field() : nullptr) {
        platform::Vec3 at = transform().position();
        at.y = 0;
        // Uses the noted full size, not the current one, which starts at zero: a scale of 2 clears
        // a radius of 3.
        field->Carve(at, kCarveRadiusPerScale * scale);
    }
    platform::log::info("ClearGrass: " + platform::text::floatText(scale));
}

void HitEnemyCollider::onTriggerEnter(platform::Collider& other) {
    platform::Object& target = other.object();
    IDamage* damageable = DamageableOn(target);
    if (!damageable || target.getComponent<Baby>()) return;
    const platform::Vec3 direction = (target.transform().position() - transform().position()).normalized();
    const DamageInfo info(DamageType::Normal, direction, damageAmount);
    Gameplay* gameplay = Gameplay::Instance.get();
    // Asked before TakeDamage, while the target still has its health from before this hit.
    if (gameplay && gameplay->IsLastEnemy(&target, damageAmount)) gameplay->SlowMotion([] { ShakeCamera(); });
    const int health = damageable->TakeDamage(info);
    if (health <= 0 && IsGuard(target)) {
        const Profile* profile = Profile::Instance();
        // The event's name ends with a blank.
        if (Analytics* analytics = Analytics::Instance())
            analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 1) + "_gas_kill ");
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::HitEnemyCollider, "HitEnemyCollider") {
    type.field("damageAmount", &Kivo::HitEnemyCollider::damageAmount);
}
