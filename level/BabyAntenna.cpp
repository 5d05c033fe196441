/*
 * Keeps the local pose of a joint chain in two lists that run parallel to joints, and writes it
 * back whenever the component is enabled. DisablePhysics records the pose afresh before freezing
 * the bodies, so a later enable returns to the frozen pose rather than the one from creation.
 */
#include "level/BabyAntenna.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/RigidBody.h"
#include "platform/routine/Wait.h"

namespace Kivo {

void BabyAntenna::onCreate() {
    myParent = platform::Ref<platform::Transform>(transform().parent());
    RecordPose();
}

void BabyAntenna::onEnable() {
    // Bounded by both lengths, so joints without a recorded pose are left as they are.
    for (std::size_t i = 0; i < joints.size() && i < rotations.size(); ++i) {
        platform::CharacterJoint* joint = joints[i].get();
        if (!joint) continue;
        joint->transform().setLocalRotation(rotations[i]);
        joint->transform().setLocalPosition(positions[i]);
        // Writing the axes back unchanged is deliberate: it makes the joint compute its frame
        // again from the restored pose.
        joint->setAxis(joint->axis());
        joint->setSwingAxis(joint->swingAxis());
    }
}

void BabyAntenna::DisablePhysics() {
    RecordPose();
    for (platform::RigidBody* body : getComponentsInChildren<platform::RigidBody>(true)) {
        body->setVelocity(platform::Vec3::zero());
        body->setAngularVelocity(platform::Vec3::zero());
        body->setKinematic(true);
        body->sleep();
    }
}

void BabyAntenna::EnablePhysics() {
    if (object().activeInHierarchy()) startRoutine(WaitEndOfFrame());
}

void BabyAntenna::RecordPose() {
    rotations.clear();
    positions.clear();
    for (const platform::Ref<platform::CharacterJoint>& joint : joints) {
        // An empty joint still gets an entry, so index i means the same joint in all three lists.
        rotations.push_back(joint ? joint->transform().localRotation() : platform::Quat::identity());
        positions.push_back(joint ? joint->transform().localPosition() : platform::Vec3::zero());
    }
}

platform::Routine BabyAntenna::WaitEndOfFrame() {
    co_await platform::wait::endOfFrame();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::BabyAntenna, "BabyAntenna") {
    type.field("joints", &Kivo::BabyAntenna::joints);
}
