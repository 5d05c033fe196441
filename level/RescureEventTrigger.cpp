#include "level/RescureEventTrigger.h"

#include "level/WhiteBabies.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/event/Handler.h"

namespace Kivo {

void RescureEventTrigger::onEnable() {
    if (!rescue.isActive())
        rescue = WhiteBabies::OnBabyRescure.subscribe(
            platform::Handler<>::bind(this, &RescureEventTrigger::OnRescue));
}

void RescureEventTrigger::OnRescue() {
    OnTrigger.raise();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RescureEventTrigger, "RescureEventTrigger") {
    type.field("OnTrigger", &Kivo::RescureEventTrigger::OnTrigger);
}
