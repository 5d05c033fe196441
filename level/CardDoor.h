#pragma once
// A door that opens with a door card: the baby carrying one walks into it, the card is used up, the door
// sinks into the ground and the way through it becomes walkable.

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class BoxCollider;
class Collider;
class Object;
class Transform;
}  // namespace platform

namespace Kivo {

class CardDoor : public platform::Behaviour {
public:
    // How far around the door the navigation is rebuilt once it is down.
    static constexpr float NavRadius = 2.0f;

    void onTriggerEnter(platform::Collider& other) override;
    // Sinks the door by its own height, then clears the way.
    void Open();

    // Editor-set.
    platform::Ref<platform::Transform> model;
    platform::Ref<platform::Object> block;  // the navigation blocker
    float moveDuration = 1;
    platform::Ref<platform::BoxCollider> boxCollider;  // optional: its height is the door's

private:
    float SinkDistance();
    void Opened();

    bool warnedOfNoCollider = false;
};

}  // namespace Kivo
