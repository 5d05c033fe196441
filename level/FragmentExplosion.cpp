/*
 * Gathers the rigid bodies under this object at start, exempts them from collisions with one
 * chosen collider and hands them to Shatter::Throw, which does the throwing and gets the fall
 * times.
 */
#include "level/FragmentExplosion.h"

#include "level/Shatter.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"

namespace Kivo {

void FragmentExplosion::onStart() {
    ribs.clear();
    for (platform::RigidBody* piece : getComponentsInChildren<platform::RigidBody>(true)) {
        ribs.emplace_back(piece);
        // With no collider to ignore the piece is still in the list and gets thrown; only the
        // exemption is skipped.
        if (!ignoreCollider) continue;
        for (platform::Collider* collider : piece->object().getComponents<platform::Collider>())
            platform::Physics::ignoreCollision(*collider, *ignoreCollider);
    }
    // Comes after the loop, so the whole list is filled and the exemptions are in place before any
    // piece is pushed. This object's position is the centre they are thrown from.
    force = Shatter::Throw(ribs, transform().position(), minForce, maxForce, 0.0f, fallMinDuration,
                           fallMaxDuration, platform::Ref<platform::Behaviour>(this));
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::FragmentExplosion, "FragmentExplosion") {
    type.field("minForce", &Kivo::FragmentExplosion::minForce);
    type.field("maxForce", &Kivo::FragmentExplosion::maxForce);
    type.field("ignoreCollider", &Kivo::FragmentExplosion::ignoreCollider);
    type.field("fallMinDuration", &Kivo::FragmentExplosion::fallMinDuration);
    type.field("fallMaxDuration", &Kivo::FragmentExplosion::fallMaxDuration);
}
