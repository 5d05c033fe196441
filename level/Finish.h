#pragma once
// The finish line of a level, part of the finish template the field places. A baby that passes its z
// earns the finish bonus.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Transform;
}

namespace Kivo {

class Finish : public platform::Behaviour {
public:
    // The world position of finishPos (the object's own when it is unset).
    platform::Vec3 FinishPos() const;

    // Editor-set.
    platform::Ref<platform::Transform> finishPos;
};

}  // namespace Kivo
