/*
 * Relays the static rescue event of WhiteBabies to the wired OnTrigger.
 */
#include "level/RescureEventTrigger.h"

#include "level/WhiteBabies.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void RescureEventTrigger::onEnable() {
    // Disabling does not unsubscribe, so a second enable would otherwise add a second listener to
    // the first.
    if (rescued.isActive()) return;
    // The handler holds a reference and looks the trigger up at each rescue, instead of keeping a
    // raw pointer.
    rescued = WhiteBabies::OnBabyRescure.subscribe([self = platform::Ref<RescureEventTrigger>(this)] {
        if (RescureEventTrigger* trigger = self.get()) trigger->OnTrigger.raise();
    });
}

void RescureEventTrigger::onDestroy() {
    rescued.reset();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RescureEventTrigger, "RescureEventTrigger") {
    type.field("OnTrigger", &Kivo::RescureEventTrigger::OnTrigger);
}
