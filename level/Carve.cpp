/*
 * Hides a cut point's marker at creation and works out its radius from the transform on each call.
 */
#include "level/Carve.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/render/SpriteRenderer.h"

namespace Kivo {

void Carve::onCreate() {
    if (circle) circle->setEnabled(false);
}

float Carve::Radius() const {
    // Local scale 3 gives 1.5; a parent's scale does not count.
    return transform().localScale().x / 2;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Carve, "Carve") {
    type.field("circle", &Kivo::Carve::circle);
}
