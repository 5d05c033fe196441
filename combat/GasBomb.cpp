/*
 * Sends every cause of a burst through Explosion: a marked trigger, a marked collision or a fast
 * enough body. Explosion brings out the effects, hides the barrel and ignores repeat calls through
 * the exploded flag. Only the fast-body path goes on to log an event.
 */
#include "combat/GasBomb.h"

#include "combat/TriggerGasBomb.h"
#include "core/Analytics.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {
namespace {

// Reparenting comes first so that a part sitting under the barrel is not hidden along with it when
// Explosion switches the barrel off.
void showUnderLevel(const platform::Ref<platform::Object>& part) {
    if (!part) return;
    if (Gameplay* gameplay = Gameplay::Instance.get())
        part->transform().setParent(&gameplay->transform(), true);
    part->setActive(true);
}

}  // namespace

void GasBomb::onCreate() {
    if (fragmentExplosion) fragmentExplosion->setActive(false);
    if (explostionFx) explostionFx->setActive(false);
    if (!rib) rib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
}

void GasBomb::onTriggerEnter(platform::Collider& other) {
    if (other.object().getComponent<TriggerGasBomb>()) Explosion();
}

void GasBomb::onCollisionEnter(const platform::Collision& collision) {
    if (collision.object().getComponent<TriggerGasBomb>()) {
        Explosion();
        return;
    }
    const platform::RigidBody* body = collision.rigidBody();
    // Uses the striking body's own velocity, squared to avoid a root. At the default limit a speed
    // of 1.9 gives 3.61 and is ignored, while 2 gives 4 and bursts. A collider without a body
    // cannot pass.
    if (!body || body->velocity().sqrMagnitude() < minSqrVelocityForExplosiionValue) return;
    Explosion();
    const platform::Transform* parent = body->object().transform().parent();
    // From here on only the report is decided. A body without a parent is not logged, and only the
    // immediate parent is checked for the gas cloud.
    if (!parent || IsGasArea(parent->object())) return;
    const Profile* profile = Profile::Instance();
    // The event's name ends with a blank.
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent("level_" + std::to_string(profile ? profile->Level() : 1) + "_gas ");
}

void GasBomb::Explosion() {
    if (exploded) return;
    // Set before anything is activated, so a call arriving during the burst returns at once.
    exploded = true;
    showUnderLevel(fragmentExplosion);
    showUnderLevel(explostionFx);
    if (damageCollider) damageCollider->setActive(true);
    object().setActive(false);
    if (SoundManager* sound = SoundManager::Instance())
        sound->PlaySFX(platform::Random::value() > 0.5f ? "thungxang01" : "thungxang02", 1);
}

bool GasBomb::IsGasArea(const platform::Object& object) {
    for (int i = 0; i < object.componentCount(); ++i) {
        // The match is on the registered name, so registering that component under another name
        // would make fragments count as thrown bodies.
        const platform::TypeInfo* type = platform::TypeRegistry::typeOf(*object.componentAt(i));
        if (type && type->name() == "HitEnemyCollider") return true;
    }
    return false;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GasBomb, "GasBomb") {
    type.field("minSqrVelocityForExplosiionValue", &Kivo::GasBomb::minSqrVelocityForExplosiionValue);
    type.field("explostionFx", &Kivo::GasBomb::explostionFx);
    type.field("damageCollider", &Kivo::GasBomb::damageCollider);
    type.field("fragmentExplosion", &Kivo::GasBomb::fragmentExplosion);
    type.field("rib", &Kivo::GasBomb::rib);
}
