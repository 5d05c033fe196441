#include "combat/GunRedMan.h"

#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void GunRedMan::onStart() {
    index = GunRedmanCount++;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GunRedMan, "GunRedMan") {}
