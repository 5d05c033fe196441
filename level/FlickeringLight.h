#pragma once
// A lamp that blinks: its light goes on and off at random intervals, and the lamp's mesh swaps the glowing
// material for the dark one with it.

#include <memory>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform {
class Light;
class Material;
class MeshRenderer;
}  // namespace platform

namespace Kivo {

class FlickeringLight : public platform::Behaviour {
public:
    // Finds the light and the lamp's renderer and starts blinking for good.
    void onStart() override;

    // Editor-set.
    float minWaitTime = 0.1f;
    float maxWaitTime = 0.5f;
    int materialIdx = 0;  // the renderer's slot that glows
    std::shared_ptr<platform::Material> onMaterial;
    std::shared_ptr<platform::Material> offMaterial;

    // Found on the first frame.
    platform::Ref<platform::Light> light;
    platform::Ref<platform::MeshRenderer> meshRenderer;
    std::vector<std::shared_ptr<platform::Material>> materials;

private:
    platform::Routine Flicker();
    void Toggle();
};

}  // namespace Kivo
