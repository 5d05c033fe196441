#pragma once
// Two wings that slide apart while someone stands near the door and close again when nobody does.

#include <array>

#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Collider;
class Transform;
}  // namespace platform

namespace Kivo {

class AutoDoor2 : public platform::Behaviour {
public:
    // The slide is one wing's width.
    void onCreate() override;
    void onFrame() override;

    // Editor-set.
    platform::Ref<platform::Transform> leftDoor;
    platform::Ref<platform::Transform> rightDoor;
    platform::LayerMask interactLayer;  // who opens it
    float openSpeed = 5;
    float interactRadius = 1;

    float openness = 0;  // 0 closed, 1 open
    float openDistance = 0;
    platform::Vec3 leftLocalPos{};
    platform::Vec3 rightLocalPos{};
    platform::Vec3 center{};
    std::array<platform::Collider*, 10> hitColliders{};
};

// Opens while someone is near: how far is the returned openness, stepped from the current one.
float StepOpenness(float openness, platform::Vec3 center, float radius, platform::LayerMask layers,
                   float speed, std::array<platform::Collider*, 10>& buffer);

}  // namespace Kivo
