#pragma once
// The hazards' tests stand on the shipped hazard templates and a squad made in code: babies tagged and
// layered as the game's, each on a kinematic body with a small capsule, listed by a squad whose first baby
// leads.

#include <string>

#include "combat/Cannon.h"
#include "combat/UFOShip.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "platform/assets/Resources.h"
#include "platform/assets/Templates.h"
#include "platform/math/Quat.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/physics/RigidBody.h"
#include "tests/core/CoreTest.h"

namespace combat_test {

class HazardWorld : public core_test::CoreTest {
protected:
    HazardWorld() {
        Kivo::Cannon::CannonCount = 0;
        Kivo::UFOShip::UFOCount = 0;
        squad = platform::Object::create("Squad")->addComponent<Kivo::BabyGroup>();
    }

    // A shipped template placed at `at`, facing `yaw` degrees.
    template <class C>
    C* Spawn(const std::string& path, platform::Vec3 at, float yaw = 0.0f) {
        platform::Object* made = platform::instantiate(platform::Resources::load<platform::Object>(path), at,
                                                       platform::Quat::euler(0.0f, yaw, 0.0f));
        return made ? made->getComponent<C>() : nullptr;
    }

    // A squad baby standing at `at`, past its first frame.
    Kivo::Baby* MakeBaby(platform::Vec3 at, int health = 1) {
        platform::Object* object = platform::Object::create("Baby");
        object->setTag("Baby");
        object->setLayer(10);
        object->transform().setPosition(at);
        object->addComponent<platform::RigidBody>()->setKinematic(true);
        auto* capsule = object->addComponent<platform::CapsuleCollider>();
        capsule->setRadius(0.1f);
        capsule->setHeight(0.32f);
        capsule->setCenter({0.0f, 0.16f, 0.0f});
        platform::Object* model = platform::Object::create("Model", object);
        platform::Object* prop = platform::Object::create("Dummy", object);
        auto* baby = object->addComponent<Kivo::Baby>();
        baby->model = platform::Ref<platform::Transform>(&model->transform());
        baby->dummyObject = prop->ref();
        world.step();
        baby->Health = health;
        squad->AddBaby(baby);
        if (!squad->LeaderBaby()) squad->SetLeadear(baby);
        return baby;
    }

    Kivo::BabyGroup* squad = nullptr;
};

}  // namespace combat_test
