/*
 * Breaks an object apart by physics. At start the rigid bodies below this object are gathered and
 * handed to Throw, which needs no Shatter instance: the pieces, centre, ranges and owner all come
 * in as arguments. Throw pushes each live piece at once and schedules a delayed call that switches
 * its colliders off. The owner is what those delayed calls are linked to.
 */
#include "level/Shatter.h"

#include "core/SoundManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// The broken pieces are pushed into the ground a little, so they settle instead of bouncing up.
constexpr float kDownPush = 2.0f;

// Only the colliders are disabled; the rigid body stays active, so the piece keeps moving and
// nothing holds it up any more.
void DropThroughGround(platform::RigidBody& piece) {
    for (platform::Collider* collider : piece.object().getComponents<platform::Collider>())
        collider->setEnabled(false);
}

}  // namespace

void Shatter::onStart() {
    ribs.clear();
    // The argument true includes inactive children. The list is cleared first, so it holds just
    // this search's pieces.
    for (platform::RigidBody* piece : getComponentsInChildren<platform::RigidBody>(true))
        ribs.emplace_back(piece);
    force = Throw(ribs, transform().position(), minForce, maxForce, kDownPush, fallMinDuration,
                  fallMaxDuration, platform::Ref<platform::Behaviour>(this));
    // An empty name means a silent break; the throw has already happened by then.
    if (soundName.empty()) return;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(soundName);
}

float Shatter::Throw(const std::vector<platform::Ref<platform::RigidBody>>& pieces, platform::Vec3 centre,
                     float minForce, float maxForce, float down, float fallMin, float fallMax,
                     const platform::Ref<platform::Behaviour>& owner) {
    float drawn = 0.0f;
    for (const platform::Ref<platform::RigidBody>& piece : pieces) {
        if (!piece) continue;
        // Strength and delay are drawn anew for each piece, so the pieces neither fly nor sink in
        // step. With no live piece the result stays 0.
        drawn = platform::Random::range(minForce, maxForce);
        const platform::Vec3 away = (piece->transform().position() - centre).normalized();
        // A piece level with the centre that draws 2.5, with a down push of 2, gets 2.5 sideways
        // and 2 downwards.
        piece->addForce(away * drawn + platform::Vec3::down() * down, platform::ForceMode::Impulse);
        const float fall = platform::Random::range(fallMin, fallMax);
        platform::tween::delayedCall(
            fall,
            [piece] {
                // The piece may have been destroyed during the delay, so it is looked up again
                // here.
                if (platform::RigidBody* body = piece.get()) DropThroughGround(*body);
            },
            false)
            .link(owner);
    }
    return drawn;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Shatter, "Shatter") {
    type.field("minForce", &Kivo::Shatter::minForce);
    type.field("maxForce", &Kivo::Shatter::maxForce);
    type.field("fallMinDuration", &Kivo::Shatter::fallMinDuration);
    type.field("fallMaxDuration", &Kivo::Shatter::fallMaxDuration);
    type.field("soundName", &Kivo::Shatter::soundName);
}
