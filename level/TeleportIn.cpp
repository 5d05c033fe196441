/*
 * Moves a squad baby to the exit in two chained steps, shrinking to nothing and then growing back,
 * and gives it its agent again only when the second step ends.
 */
#include "level/TeleportIn.h"

#include "level/Baby.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"

namespace Kivo {

void TeleportIn::onTriggerEnter(platform::Collider& other) {
    Baby* baby = other.getComponent<Baby>();
    const platform::Transform* exit = outPosTrans.get();
    if (!baby || baby->IsWhite() || !exit) return;
    const platform::Vec3 out = exit->position();
    const platform::Ref<Baby> ref(baby);
    // Scale 0 in 0 seconds hides the baby at once. The callbacks hold a Ref, not the pointer,
    // because the baby may be gone before they run.
    baby->ScaleAndMoveToPortal(0, out, 0, [ref, out] {
        Baby* arrived = ref.get();
        if (!arrived) return;
        arrived->transform().setPosition(out);
        arrived->ScaleAndMoveToPortal(BabyScale, out, GrowSeconds, [ref] {
            if (Baby* grown = ref.get()) grown->EnableAgent();
        });
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::TeleportIn, "TeleportIn") {
    type.field("outPosTrans", &Kivo::TeleportIn::outPosTrans);
}
