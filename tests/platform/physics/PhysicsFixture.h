#pragma once
// Shared by the physics tests: a fresh engine, frames of exactly one physics step, and a behaviour that
// writes every contact it receives into the test's journal.

#include <string>

#include "platform/physics/Collider.h"
#include "platform/physics/Collision.h"
#include "platform/physics/Physics.h"
#include "platform/physics/RigidBody.h"
#include "platform/time/Time.h"
#include "tests/support/TestWorld.h"

namespace platform::test {

// "label.enter other", "label.stay other", "label.exit other", "label.hit other".
class ContactLog : public Behaviour {
public:
    ContactLog(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}
    void onTriggerEnter(Collider& other) override { note("enter", other); }
    void onTriggerStay(Collider& other) override { note("stay", other); }
    void onTriggerExit(Collider& other) override { note("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        last = c.contacts();
        note("hit", c.collider());
    }
    std::vector<ContactPoint> last;

private:
    void note(const char* what, Collider& other) {
        journal_.add(label_ + "." + what + " " + other.object().name());
    }
    Journal& journal_;
    std::string label_;
};

class PhysicsTest : public EngineTest {
protected:
    // One frame of one fixed step.
    void stepPhysics(int steps = 1) {
        for (int i = 0; i < steps; ++i) world.step(Time::fixedStep());
    }

    template <class C>
    C* make(const std::string& name, Vec3 position, Object* parent = nullptr) {
        Object* o = Object::create(name, parent);
        o->transform().setPosition(position);
        return o->addComponent<C>();
    }
    BoxCollider* box(const std::string& name, Vec3 position, Vec3 size = Vec3::one()) {
        BoxCollider* c = make<BoxCollider>(name, position);
        c->setSize(size);
        return c;
    }
    SphereCollider* sphere(const std::string& name, Vec3 position, float radius = 0.5f) {
        SphereCollider* c = make<SphereCollider>(name, position);
        c->setRadius(radius);
        return c;
    }
    ContactLog* logContacts(Collider& c) {
        return c.object().addComponent<ContactLog>(journal, c.object().name());
    }
    RigidBody* kinematicBody(Collider& c) {
        RigidBody* b = c.object().addComponent<RigidBody>();
        b->setKinematic(true);
        return b;
    }
};

}  // namespace platform::test
