// The physics components as content and copies see them: their editor-set fields, by name.

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/physics/CharacterJoint.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace platform {

// A collider's triangles are shared, never copied: a copy points at the same mesh. Content cannot name one
// yet; meshes will come from the renderer's mesh resources.
template <>
struct FieldCodec<std::shared_ptr<const CollisionMesh>> {
    // The field is still classed as an asset reference, although read below refuses whatever it is
    // given.
    static constexpr FieldKind kind = FieldKind::AssetRef;
    // Neither the JSON value nor the mesh pointer is touched: a value that gets here ends in the
    // reader's failure, and the collider keeps the mesh it had.
    static bool read(const Json&, std::shared_ptr<const CollisionMesh>&, ContentReader& reader) {
        return reader.fail("a MeshCollider's mesh cannot be named in content yet");
    }
};

namespace detail {

// The fields are private to keep the setters' checks in front of game code; registration reaches them here.
struct PhysicsFields {
    // These are pointers to members, not values: each names a field and its type at compile time,
    // and the registrations below pair it with a content name. Naming a private member here needs
    // friendship from its class, as RigidBody grants to PhysicsFields.
    static constexpr auto trigger = &Collider::trigger_;
    static constexpr auto boxCenter = &BoxCollider::center_;
    static constexpr auto boxSize = &BoxCollider::size_;
    static constexpr auto sphereCenter = &SphereCollider::center_;
    static constexpr auto sphereRadius = &SphereCollider::radius_;
    static constexpr auto capsuleCenter = &CapsuleCollider::center_;
    static constexpr auto capsuleRadius = &CapsuleCollider::radius_;
    static constexpr auto capsuleHeight = &CapsuleCollider::height_;
    static constexpr auto capsuleDirection = &CapsuleCollider::direction_;
    static constexpr auto mesh = &MeshCollider::mesh_;
    // Only settings are listed for the body. Its world entry and held velocities are left out
    // because they are run-time state: two bodies sharing one entry pointer would both claim the
    // same place in the world.
    static constexpr auto mass = &RigidBody::mass_;
    static constexpr auto kinematic = &RigidBody::kinematic_;
    static constexpr auto useGravity = &RigidBody::useGravity_;
    static constexpr auto drag = &RigidBody::drag_;
    static constexpr auto angularDrag = &RigidBody::angularDrag_;
    static constexpr auto maxAngularVelocity = &RigidBody::maxAngularVelocity_;
    static constexpr auto connectedBody = &CharacterJoint::connected_;
    static constexpr auto anchor = &CharacterJoint::anchor_;
    static constexpr auto axis = &CharacterJoint::axis_;
    static constexpr auto swingAxis = &CharacterJoint::swingAxis_;
    // The four limits drop the word Limit here, but content spells it out, as in "lowTwistLimit".
    static constexpr auto lowTwist = &CharacterJoint::lowTwist_;
    static constexpr auto highTwist = &CharacterJoint::highTwist_;
    static constexpr auto swing1 = &CharacterJoint::swing1_;
    static constexpr auto swing2 = &CharacterJoint::swing2_;
};

}  // namespace detail
}  // namespace platform

using platform::detail::PhysicsFields;

// The quoted names are what content is written against. A C++ member can be renamed by changing
// PhysicsFields alone, while changing a string here breaks content that uses the old one.
MEADOWRAID_TYPE(platform::Collider, "Collider") {
    type.field("isTrigger", PhysicsFields::trigger);
}

MEADOWRAID_TYPE(platform::BoxCollider, "BoxCollider") {
    // Ties the shape to the Collider registration, which is why "isTrigger" is not listed again
    // here or in the other shapes.
    type.inherits<platform::Collider>();
    type.field("center", PhysicsFields::boxCenter);
    type.field("size", PhysicsFields::boxSize);
}

MEADOWRAID_TYPE(platform::SphereCollider, "SphereCollider") {
    type.inherits<platform::Collider>();
    // The base registers no center, so each shape that has one registers its own.
    type.field("center", PhysicsFields::sphereCenter);
    type.field("radius", PhysicsFields::sphereRadius);
}

MEADOWRAID_TYPE(platform::CapsuleCollider, "CapsuleCollider") {
    type.inherits<platform::Collider>();
    type.field("center", PhysicsFields::capsuleCenter);
    type.field("radius", PhysicsFields::capsuleRadius);
    type.field("height", PhysicsFields::capsuleHeight);
    // Unlike the sphere, a capsule needs a height and a direction besides its radius.
    type.field("direction", PhysicsFields::capsuleDirection);
}

MEADOWRAID_TYPE(platform::MeshCollider, "MeshCollider") {
    type.inherits<platform::Collider>();
    // Registered even though content cannot fill it, so that copies see the field and can share
    // the mesh.
    type.field("mesh", PhysicsFields::mesh);
}

// Values arrive here without passing setMass, setDrag and the like, so a mass of -3 can land in
// the field; RigidBody::onEnable repairs it before the body enters the world. A new field with a
// limited range needs a check there as well as in its setter.
MEADOWRAID_TYPE(platform::RigidBody, "RigidBody") {
    type.field("mass", PhysicsFields::mass);
    type.field("isKinematic", PhysicsFields::kinematic);
    type.field("useGravity", PhysicsFields::useGravity);
    type.field("drag", PhysicsFields::drag);
    type.field("angularDrag", PhysicsFields::angularDrag);
    type.field("maxAngularVelocity", PhysicsFields::maxAngularVelocity);
}

// Lists only what an editor sets; the constraint built from these values lives in the world's own
// joint entry.
MEADOWRAID_TYPE(platform::CharacterJoint, "CharacterJoint") {
    type.field("connectedBody", PhysicsFields::connectedBody);
    type.field("anchor", PhysicsFields::anchor);
    type.field("axis", PhysicsFields::axis);
    type.field("swingAxis", PhysicsFields::swingAxis);
    type.field("lowTwistLimit", PhysicsFields::lowTwist);
    type.field("highTwistLimit", PhysicsFields::highTwist);
    type.field("swing1Limit", PhysicsFields::swing1);
    type.field("swing2Limit", PhysicsFields::swing2);
}
