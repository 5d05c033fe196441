/*
 * Copies the colours of the obstacle on this object to the obstacles below it, once at start.
 */
#include "level/ShatterFixColor.h"

#include "level/Obstacle.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void ShatterFixColor::onStart() {
    const Obstacle* whole = getComponent<Obstacle>();
    if (!whole) return;
    for (Obstacle* piece : getComponentsInChildren<Obstacle>(true)) {
        // The search also returns the obstacle on this object, which is the source of the colours.
        if (piece == whole) continue;
        piece->SetColors(whole->Colors());
        piece->Refresh();
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::ShatterFixColor, "ShatterFixColor") {}
