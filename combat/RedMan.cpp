#include "combat/RedMan.h"

#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void RedMan::OnAllyDead(platform::Transform* dead) {
    if (!OnDead.empty()) OnDead.raise(dead);
}

void RedMan::onStart() {
    index = RedmanCount++;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RedMan, "RedMan") {}
