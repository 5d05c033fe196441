#pragma once
// A crane whose animation (lifting its hook) waits until its propeller is touched.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
}

namespace Kivo {

class Crane : public platform::Behaviour {
public:
    void EnableAnimator(bool active);

    // Editor-set.
    platform::Ref<platform::Animator> anim;
};

}  // namespace Kivo
