#pragma once
// Keeps a child upright whatever its parent does: after all other per-frame work its world rotation is set
// back to none.

#include "platform/math/Quat.h"
#include "platform/object/Object.h"

namespace Kivo {

class ChildFixRotate : public platform::Behaviour {
public:
    // The world rotation at creation; kept for content, the fix does not read it.
    platform::Quat rotate;

    void onCreate() override { rotate = transform().rotation(); }
    void onLateFrame() override { transform().setRotation(platform::Quat::identity()); }
};

}  // namespace Kivo
