#pragma once
// The two side grounds beside the grass strip, on the driver's object: they close in when the field's side
// strip is narrowed, and go away on a level without grass.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Transform;
}

namespace Kivo {

class GroundWalkableSizeController : public platform::Behaviour {
public:
    // Moves both grounds inwards by (1 - scale) * 2.4.
    void UpdateScale(float scale);
    // Hides both grounds.
    void ClearNotWalkablSide();

    // Editor-set.
    platform::Ref<platform::Transform> leftGround;
    platform::Ref<platform::Transform> rightGround;
};

}  // namespace Kivo
