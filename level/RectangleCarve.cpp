#include "level/RectangleCarve.h"

#include <cmath>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"

namespace Kivo {

namespace {

constexpr float kHalfHeight = 0.5f;  // the box is 1 tall around the ground plane

}  // namespace

// The point is turned back by the shape's yaw about the vertical through its centre P, keeping P's height,
// and tested against the upright box at (P.x, 0, P.z).
bool RectangleCarve::Contains(platform::Vec3 position) const {
    const platform::Vec3 p = transform().position();
    const platform::Vec3 scale = transform().lossyScale();
    const float yaw = transform().eulerAngles().y;
    const platform::Vec3 offset = platform::Quat::euler(0, -yaw, 0) * (position - p);
    return std::abs(offset.x) <= scale.x * 0.5f && std::abs(p.y) <= kHalfHeight &&
           std::abs(offset.z) <= scale.y * 0.5f;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RectangleCarve, "RectangleCarve") {
    type.inherits<Kivo::BaseCarve>();
}
