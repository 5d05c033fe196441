#include "screens/Home.h"

#include "level/Gameplay.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/routine/Wait.h"

namespace Kivo {

void Home::onEnable() {
    startRoutine(ShowDetailLater());
}

platform::Routine Home::ShowDetailLater() {
    co_await platform::wait::seconds(DetailDelay);
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->ShowUIDetail();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Home, "Home") {
    type.inherits<Kivo::Scene>();
}
