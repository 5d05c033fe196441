/*
 * Sorts each contact of a loose prop into a break, a push or nothing. A Shatter found among the
 * children at creation decides which: with one, matching triggers and collisions lead to
 * DoShatter; without one, a baby's bump becomes an impulse through Force, and so does a boss's
 * bullet when usingShatter is off. Both kinds of push need the rigid body cached in onCreate.
 */
#include "level/BabyKick.h"

#include "combat/Boom.h"
#include "combat/DamageBoom.h"
#include "combat/ForceScale.h"
#include "core/Config.h"
#include "level/Baby.h"
#include "level/Gameplay.h"
#include "level/HitEnemyCollider.h"
#include "level/Shatter.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {
namespace {

// Kinematic bodies never count as moving, whatever velocity they report. The comparison is strict,
// so a speed of exactly 0.05 does not break a prop.
bool Moving(const platform::RigidBody* body, float speed) {
    return body && !body->isKinematic() && body->velocity().magnitude() > speed;
}

}  // namespace

void BabyKick::onCreate() {
    const Config* config = Config::Instance();
    // Without a Config the flag falls to true. It only governs whether bullets push a prop without
    // pieces; breaking depends on the Shatter reference instead.
    usingShatter = applyShatter || !config || config->UsingShatter();
    mRib = platform::Ref<platform::RigidBody>(getComponent<platform::RigidBody>());
    shatter = platform::Ref<Shatter>(object().getComponentInChildren<Shatter>(true));
}

void BabyKick::onTriggerEnter(platform::Collider& other) {
    if (BreaksOnTrigger(other)) {
        DoShatter();
        return;
    }
    if (!usingShatter && other.object().tag() == "BossBullet") PushByBullet(other);
}

void BabyKick::onCollisionEnter(const platform::Collision& collision) {
    const platform::Object& hit = collision.object();
    // A prop with pieces either breaks or ignores the collision; the return keeps it from being
    // pushed as well.
    if (shatter) {
        if (hit.getComponent<Baby>() || CarriesExplosion(hit) || hit.tag() == "ForceBomb" || hit.tag() == "RedmanDead")
            DoShatter();
        return;
    }
    if (hit.getComponent<Baby>()) Force(hit, hit.transform().forward());
}

void BabyKick::Force(const platform::Object& attacker, platform::Vec3 direction) {
    if (!mRib) return;
    const auto* marker = attacker.getComponent<ForceScale>();
    const float scale = marker ? marker->Scale : 1.0f;
    // Normalizing leaves the strength to the two factors: 6 without a ForceScale marker, 6 * 2 =
    // 12 with a Scale of 2. Applying it at the attacker's position lets an off-centre bump spin
    // the prop too.
    mRib->addForceAtPosition(direction.normalized() * forceValue * scale, attacker.transform().position(),
                             platform::ForceMode::Impulse);
}

void BabyKick::DoShatter() {
    if (shatter) {
        // The pieces leave the prop before it is deactivated at the end, since children of an
        // inactive object would vanish with it.
        if (Gameplay* gameplay = Gameplay::Instance.get()) shatter->transform().setParent(&gameplay->transform(), true);
        shatter->object().setActive(true);
    }
    // A prop that stays as its broken model remains active, so its collider is switched off to let
    // things pass.
    if (auto* collider = getComponent<platform::Collider>()) collider->setEnabled(false);
    if (shattedModel && beforeModel && afterModel) {
        beforeModel->setActive(false);
        afterModel->setActive(true);
    }
    object().setActive(shattedModel);
}

bool BabyKick::CarriesExplosion(const platform::Object& object) {
    return object.getComponent<Boom>() || object.getComponent<DamageBoom>();
}

// Only a prop with pieces breaks; one without them shrugs off bullets, blasts and clouds alike.
bool BabyKick::BreaksOnTrigger(const platform::Collider& other) const {
    if (!shatter) return false;
    const platform::Object& o = other.object();
    return o.tag() == "BossBullet" || CarriesExplosion(o) || o.getComponent<HitEnemyCollider>() ||
           Moving(other.attachedRigidBody(), kBreakingSpeed);
}

void BabyKick::PushByBullet(const platform::Collider& bullet) {
    const platform::RigidBody* body = bullet.attachedRigidBody();
    // The line from bullet to prop is the fallback; a moving, non-kinematic bullet pushes along
    // its own flight instead.
    platform::Vec3 direction = transform().position() - bullet.transform().position();
    if (Moving(body, 0.0f)) direction = body->velocity();
    Force(bullet.object(), direction.normalized());
}

}  // namespace Kivo

// Only the editor-set fields are registered; the rigid body, the pieces and usingShatter are
// worked out in onCreate.
MEADOWRAID_TYPE(Kivo::BabyKick, "BabyKick") {
    type.field("shattedModel", &Kivo::BabyKick::shattedModel);
    type.field("beforeModel", &Kivo::BabyKick::beforeModel);
    type.field("afterModel", &Kivo::BabyKick::afterModel);
    type.field("applyShatter", &Kivo::BabyKick::applyShatter);
}
