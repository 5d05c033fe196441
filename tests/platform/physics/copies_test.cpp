/*
 * Follows a physics object from its unplaced form into the running world, by two routes: cloning a
 * detached template with instantiate, and filling components from JSON through the type registry
 * before moving the object into a scene. Components are set up while the object is still detached.
 * The first test then checks the clone's values, references and presence in ray queries. The
 * second checks that a bad value is replaced when the object goes live, not while it is read.
 */
#include <gtest/gtest.h>

#include "platform/assets/ContentReader.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/object/Clone.h"
#include "platform/physics/CharacterJoint.h"
#include "tests/platform/physics/PhysicsFixture.h"

namespace platform::test {
namespace {

using Copies = PhysicsTest;

TEST_F(Copies, AnInstantiatedTemplateKeepsItsPhysicsAndGoesLive) {
    Object* shot = Object::createDetached("Shot");
    auto* collider = shot->addComponent<SphereCollider>();
    collider->setRadius(0.25f);
    collider->setTrigger(true);
    auto* body = shot->addComponent<RigidBody>();
    body->setMass(3.0f);
    body->setUseGravity(false);
    Object* tail = Object::createDetached("Tail");
    tail->transform().setParent(&shot->transform(), false);
    tail->transform().setLocalPosition(Vec3(0, 0, -1));
    tail->addComponent<RigidBody>()->setKinematic(true);
    auto* joint = tail->addComponent<CharacterJoint>();
    // The joint ties the tail to its own parent's body, a reference inside the template, so the
    // test can tell a re-pointed link from one still aimed at the original.
    joint->setConnectedBody(body);
    joint->setAxis(Vec3::forward());
    auto mesh = std::make_shared<CollisionMesh>(CollisionMesh{{{0, 0, 0}, {0, 0, 1}, {1, 0, 0}}, {0, 1, 2}});
    tail->addComponent<MeshCollider>()->setMesh(mesh);

    Object* copy = instantiate(*shot, Vec3(0, 0, 5), Quat::identity());
    auto* c = copy->getComponent<SphereCollider>();
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->radius(), 0.25f);
    EXPECT_TRUE(c->isTrigger());
    auto* b = copy->getComponent<RigidBody>();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->mass(), 3.0f);
    EXPECT_FALSE(b->useGravity());
    Object& copiedTail = copy->transform().child(0)->object();
    EXPECT_EQ(copiedTail.getComponent<CharacterJoint>()->connectedBody(), b);  // re-pointed into the copy
    EXPECT_EQ(copiedTail.getComponent<CharacterJoint>()->axis(), Vec3::forward());
    EXPECT_EQ(copiedTail.getComponent<MeshCollider>()->mesh(), mesh);  // shared, not copied

    RaycastHit hit;
    // No physics step runs first, so the clone must be hittable at once. Its tail's triangle lies
    // in the plane y = 0, edge-on to this ray, which leaves the sphere's surface at z = 4.75 as
    // the first hit.
    ASSERT_TRUE(Physics::raycast(Vec3::zero(), Vec3::forward(), hit));
    EXPECT_EQ(hit.collider, c);
}

TEST_F(Copies, ContentNamesTheFieldsAndBadValuesGetSafeOnes) {
    const TypeInfo* boxType = TypeRegistry::find("BoxCollider");
    ASSERT_NE(boxType, nullptr);
    for (const char* name :
         {"Collider", "SphereCollider", "CapsuleCollider", "MeshCollider", "RigidBody", "CharacterJoint"}) {
        EXPECT_NE(TypeRegistry::find(name), nullptr) << name;
    }
    Object* wall = Object::createDetached("Wall");
    auto* box = wall->addComponent<BoxCollider>();
    auto* body = wall->addComponent<RigidBody>();
    ContentReader reader("Walls/Wall.tpl.json");
    EXPECT_TRUE(boxType->readFields(fieldOwner(*box),
                                    Json::parse(R"({"size": [2, 3, 4], "isTrigger": true})"), reader));
    // Reading succeeds even with mass -2: the reader checks the field's name and type here, and
    // the range is dealt with later.
    EXPECT_TRUE(
        TypeRegistry::find("RigidBody")
            ->readFields(fieldOwner(*body), Json::parse(R"({"mass": -2, "isKinematic": true})"), reader));
    EXPECT_EQ(box->size(), Vec3(2, 3, 4));
    EXPECT_TRUE(box->isTrigger());
    EXPECT_TRUE(body->isKinematic());

    // Capturing starts after the reads, so the single warning counted below comes from going live.
    log::Capture capture;
    wall->moveToScene(world.firstScene());  // goes live: a negative mass cannot be simulated
    EXPECT_EQ(capture.count(LogSeverity::Warning, "not positive"), 1);
    EXPECT_EQ(body->mass(), 1.0f);
}

}  // namespace
}  // namespace platform::test
