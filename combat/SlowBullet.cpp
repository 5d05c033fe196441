/*
 * Turns the shell's first contact with an object tagged Ground into a puddle and its own removal.
 * The landed flag is set before anything is spawned, so touching two ground colliders still leaves
 * one puddle.
 */
#include "combat/SlowBullet.h"

#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void SlowBullet::onTriggerEnter(platform::Collider& other) {
    if (landed || !other.object().compareTag("Ground")) return;
    landed = true;
    if (slowAreaTemplate) {
        Gameplay* gameplay = Gameplay::Instance.get();
        // Parented to the level rather than the shell, which is destroyed below and would take the
        // puddle with it.
        platform::Object* puddle =
            platform::instantiate(slowAreaTemplate, gameplay ? &gameplay->object() : nullptr);
        if (puddle) {
            const platform::Vec3 at = transform().position();
            platform::Transform& area = puddle->transform();
            // Height 0 puts the puddle on the ground plane whatever the shell's height at contact.
            area.setPosition({at.x, 0, at.z});
            const platform::Vec3 full = platform::templateScale(slowAreaTemplate);
            // Growth starts from scale one: a template scaled to 4 spreads from 1 to 4 in half a
            // second.
            area.setLocalScale(platform::Vec3::one());
            platform::tween::scaleTo(platform::Ref<platform::Transform>(&area), full, SpreadSeconds);
        }
    }
    platform::destroy(&object());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SlowBullet, "SlowBullet") {
    type.field("rib", &Kivo::SlowBullet::rib);
    type.field("slowAreaTemplate", &Kivo::SlowBullet::slowAreaTemplate);
}
