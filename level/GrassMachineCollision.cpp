/*
 * Turns a trigger contact into one hit: objects tagged Baby are passed over first, then those
 * without an IDamage component, and the rest take a fixed damage along a randomly steepened
 * direction.
 */
#include "level/GrassMachineCollision.h"

#include "level/DamageInfo.h"
#include "level/IDamage.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"

namespace Kivo {
namespace {

constexpr int kDamage = 100;
constexpr float kLiftMin = 1.5f;
constexpr float kLiftMax = 3.0f;

}  // namespace

void GrassMachineCollision::onTriggerEnter(platform::Collider& other) {
    if (other.object().compareTag("Baby")) return;
    IDamage* victim = other.getComponent<IDamage>();
    if (!victim) return;
    const platform::Vec3 away = (other.transform().position() - transform().position()).normalized();
    // Added to a unit vector, a lift of 1.5 to 3 makes a level push rise at about 56 to 72
    // degrees.
    const float lift = platform::Random::range(kLiftMin, kLiftMax);
    victim->TakeDamage(
        DamageInfo(DamageType::Normal, (away + platform::Vec3::up() * lift).normalized(), kDamage));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GrassMachineCollision, "GrassMachineCollision") {}
