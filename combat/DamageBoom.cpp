/*
 * Starts both halves of a blast in onCreate and lets each end on its own clock: a tween grows the
 * push sphere and then hides it, while a routine switches the damage pieces off. Neither waits for
 * the other, and either object may be unset.
 */
#include "combat/DamageBoom.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"

namespace Kivo {

void DamageBoom::onCreate() {
    if (damageCollider) damageCollider->setActive(true);
    if (forceBoom) {
        platform::Transform& sphere = forceBoom->transform();
        // Growth starts from zero. With the defaults the scale goes from 0 to 8 in 0.2 s, so the
        // sphere outlasts the damage pieces by about 0.1 s.
        sphere.setLocalScale(platform::Vec3::zero());
        platform::Ref<platform::Object> pushed = forceBoom;
        platform::tween::scaleTo(platform::Ref<platform::Transform>(&sphere), forceRadius, forceDuration)
            .onComplete([pushed] {
                if (pushed) pushed->setActive(false);
            });
    }
    startRoutine([pieces = damageCollider]() -> platform::Routine {
        co_await platform::wait::seconds(DamageSeconds);
        if (pieces) pieces->setActive(false);
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::DamageBoom, "DamageBoom") {
    type.field("forceBoom", &Kivo::DamageBoom::forceBoom);
    type.field("forceRadius", &Kivo::DamageBoom::forceRadius);
    type.field("forceDuration", &Kivo::DamageBoom::forceDuration);
    type.field("damageCollider", &Kivo::DamageBoom::damageCollider);
}
