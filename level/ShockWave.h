#pragma once
// A full-screen ripple over the camera's image: DoEffect starts it at a point and it fades by Friction
// every frame (so it fades faster at higher frame rates). Sits on the camera whose image it ripples.

#include <memory>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"

namespace platform {
class Material;
}

namespace Kivo {

class ShockWave : public platform::Behaviour, public platform::ImagePass {
public:
    static inline platform::Ref<ShockWave> Instance;

    // A ripple at full strength centred on the position's x and y; nothing without a shock wave.
    static void DoEffect(platform::Vec3 position);

    void onCreate() override;
    // Hands the strength to the material, then lets it decay.
    void onFrame() override;
    void onImagePass(platform::RenderTarget& source, platform::RenderTarget* destination) override;

    // Editor-set.
    std::shared_ptr<platform::Material> RippleMaterial;
    float MaxAmount = 50.0f;
    float Friction = 0.9f;

    float Amount = 0.0f;
};

}  // namespace Kivo
