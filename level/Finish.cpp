/*
 * Reads the marker's transform on every call and caches nothing, so a finish moved during play
 * reports its new position at once.
 */
#include "level/Finish.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"

namespace Kivo {

platform::Vec3 Finish::FinishPos() const {
    const platform::Transform* at = finishPos ? finishPos.get() : &transform();
    return at->position();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Finish, "Finish") {
    type.field("finishPos", &Kivo::Finish::finishPos);
}
