#pragma once
// The springy antenna on a baby's head: a chain of physics joints that comes back to its rest pose when
// shown again, and stands still while the giant rune has the baby grown.

#include <vector>

#include "platform/math/Quat.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class CharacterJoint;
class Transform;
}  // namespace platform

namespace Kivo {

class BabyAntenna : public platform::Behaviour {
public:
    // Records the rest pose.
    void onCreate() override;
    // Back to the recorded pose, the joints' frames computed again.
    void onEnable() override;
    // The giant grows: the bodies freeze where they are.
    void DisablePhysics();
    // The giant shrinks back. The joints stay frozen: waking them would only shake an antenna nobody sees
    // still for a frame.
    void EnablePhysics();

    // Editor-set.
    std::vector<platform::Ref<platform::CharacterJoint>> joints;

    std::vector<platform::Quat> rotations;
    std::vector<platform::Vec3> positions;
    platform::Ref<platform::Transform> myParent;

private:
    void RecordPose();
    static platform::Routine WaitEndOfFrame();
};

}  // namespace Kivo
