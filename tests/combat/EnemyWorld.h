#pragma once
// Small pieces for the enemies' tests: a damageable target that counts its hits, and physics objects made
// in code (a trigger sphere on a dynamic body without gravity, a box on a kinematic body).

#include <algorithm>
#include <string>
#include <vector>

#include "level/IDamage.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"

namespace combat_test {

class Target : public platform::Behaviour, public Kivo::IDamage {
public:
    int GetHealth() override { return health; }
    int TakeDamage(Kivo::DamageInfo info) override {
        ++hits;
        last = info;
        health -= info.Damage;
        return health;
    }
    platform::Transform* Attacker() override { return nullptr; }
    void SetAttacker(platform::Transform*) override {}
    bool Attacking() override { return false; }

    int health = 1;
    int hits = 0;
    Kivo::DamageInfo last;
};

// A damageable box on a kinematic body.
inline Target* MakeTarget(platform::Vec3 at, int health = 1, const char* name = "Target") {
    platform::Object* o = platform::Object::create(name);
    o->transform().setPosition(at);
    o->addComponent<platform::RigidBody>()->setKinematic(true);
    o->addComponent<platform::BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
    Target* target = o->addComponent<Target>();
    target->health = health;
    return target;
}

// A trigger sphere on a dynamic body that gravity does not pull.
inline platform::Object* MakeShot(const char* name, platform::Vec3 at) {
    platform::Object* o = platform::Object::create(name);
    o->transform().setPosition(at);
    o->addComponent<platform::RigidBody>()->setUseGravity(false);
    auto* sphere = o->addComponent<platform::SphereCollider>();
    sphere->setRadius(0.05f);
    sphere->setTrigger(true);
    return o;
}

inline int Count(const std::vector<std::string>& names, const std::string& name) {
    return static_cast<int>(std::count(names.begin(), names.end(), name));
}

}  // namespace combat_test
