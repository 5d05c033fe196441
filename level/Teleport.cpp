/*
 * Places a navigation link's two ends once, when the object is created; moving the end transforms
 * later does not move the link.
 */
#include "level/Teleport.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavLink.h"
#include "platform/object/Transform.h"

namespace Kivo {

void Teleport::onCreate() {
    platform::NavLink* link = meshLink.get();
    if (!link) return;
    link->setStartPoint(StartPos());
    link->setEndPoint(EndPos());
}

platform::Vec3 Teleport::StartPos() const {
    // An unset end falls back to this object's own position, so with only the start set the link
    // runs from there to here.
    return start ? start->position() : transform().position();
}

platform::Vec3 Teleport::EndPos() const {
    return end ? end->position() : transform().position();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Teleport, "Teleport") {
    type.field("start", &Kivo::Teleport::start);
    type.field("end", &Kivo::Teleport::end);
    type.field("meshLink", &Kivo::Teleport::meshLink);
}
