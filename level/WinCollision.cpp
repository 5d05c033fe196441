/*
 * Tells the wired calls and then the baby group that a baby reached the finish. It keeps no flag,
 * so each further baby that enters repeats both.
 */
#include "level/WinCollision.h"

#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/Collider.h"

namespace Kivo {

void WinCollision::onTriggerEnter(platform::Collider& other) {
    if (!other.getComponent<Baby>()) return;
    OnCollision.raise();
    if (BabyGroup* group = BabyGroup::Instance.get()) group->TriggerWin();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::WinCollision, "WinCollision") {
    type.field("OnCollision", &Kivo::WinCollision::OnCollision);
}
