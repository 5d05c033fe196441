/*
 * Switches a weapon's model between carried and loose, and ties the weapon to its owner. onCreate
 * makes the model's body kinematic and its collider disabled; Fall reverses both and adds a push,
 * while the layer set at creation stays. Init records the owner and sets the pace of its target
 * search. Attacking, reloading and counting ammunition are left to the derived weapons.
 */
#include "combat/Weapon.h"

#include "level/Baby.h"
#include "level/BabyAttackCollider.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {
namespace {

constexpr float kFallLiftMin = 4.0f;
constexpr float kFallLiftMax = 5.0f;

}  // namespace

// A weapon without a model, or a model without a body or collider, is held as it is.
void Weapon::onCreate() {
    platform::Object* shown = model.get();
    if (!shown) return;
    shown->setActive(true);
    shown->setLayer(LooseLayer);
    if (auto* body = shown->getComponent<platform::RigidBody>()) body->setKinematic(true);
    if (auto* collider = shown->getComponent<platform::Collider>()) collider->setEnabled(false);
}

void Weapon::Init(Baby* owner) {
    // A null owner clears the link and changes no search.
    baby = platform::Ref<Baby>(owner);
    if (!owner) return;
    // attackRate is handed over as an interval, so a larger value means a longer wait, not faster
    // attacks.
    if (BabyAttackCollider* search = owner->AttackCollider()) search->SetAttackInterval(attackRate);
}

// Thrown up, and to the right or straight: the sideways draw is a whole number from {-1, 0} times left.
void Weapon::Fall() {
    platform::Object* dropped = model.get();
    if (!dropped) return;
    // Taken out of the owner's hierarchy, so the model no longer moves or disappears with the
    // baby.
    if (Gameplay* gameplay = Gameplay::Instance.get()) dropped->transform().setParent(&gameplay->transform(), true);
    dropped->setActive(true);
    if (auto* body = dropped->getComponent<platform::RigidBody>()) {
        // This must come before the push, since a kinematic body does not respond to forces.
        body->setKinematic(false);
        const float lift = platform::Random::range(kFallLiftMin, kFallLiftMax);
        const float side = static_cast<float>(platform::Random::range(-1, 1));  // -1 or 0
        body->addForce(platform::Vec3::up() * lift + platform::Vec3::left() * side, platform::ForceMode::Impulse);
    }
    if (auto* collider = dropped->getComponent<platform::Collider>()) collider->setEnabled(true);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Weapon, "Weapon") {
    type.field("showAmountUI", &Kivo::Weapon::showAmountUI);
    type.field("hasInvidualLasthit", &Kivo::Weapon::hasInvidualLasthit);
    type.field("attackRate", &Kivo::Weapon::attackRate);
    type.field("attackRange", &Kivo::Weapon::attackRange);
    type.field("model", &Kivo::Weapon::model);
}
