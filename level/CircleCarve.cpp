/*
 * Tests a point by its ground distance to the centre; the rim counts as inside, so at world scale
 * 2 a point exactly 2 away is contained.
 */
#include "level/CircleCarve.h"

#include "core/Utils.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

bool CircleCarve::Contains(platform::Vec3 position) const {
    return Utils::LandDistance(position, transform().position()) <= transform().lossyScale().x;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::CircleCarve, "CircleCarve") {
    type.inherits<Kivo::BaseCarve>();
}
