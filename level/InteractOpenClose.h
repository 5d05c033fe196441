#pragma once
// A door animated by its own controller: it blends open while someone is near and shut when nobody is.

#include <array>

#include "platform/math/LayerMask.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Animator;
class Collider;
}  // namespace platform

namespace Kivo {

class InteractOpenClose : public platform::Behaviour {
public:
    void onCreate() override;
    void onFrame() override;

    // Editor-set.
    platform::Ref<platform::Animator> animator;  // its float "Blend" opens the door
    platform::LayerMask interactLayer;
    float openSpeed = 5;
    float interactRadius = 1;

    float openness = 0;
    platform::Vec3 center{};
    std::array<platform::Collider*, 10> hitColliders{};
};

}  // namespace Kivo
