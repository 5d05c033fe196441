#pragma once
// The cheaper shadow caster: its camera renders a colour shadow image (no depth) into one map shared by
// every simple caster; after each render the ground shaders get that map, the matrix into it and the
// shadow's strength.

#include <memory>

#include "platform/math/Mat4.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/Shader.h"

namespace Kivo {

class SimpleShadowCaster : public platform::Behaviour {
public:
    static constexpr int MapWidth = 1024;
    static constexpr int MapHeight = 512;
    // Clip space (-1..1) to texture space (0..1).
    static const platform::Mat4 bias;
    static inline std::shared_ptr<platform::RenderTarget> depthTarget;

    // The first time, the camera here draws with the replacement shader; it renders into the shared map.
    void onEnable() override;
    // "_ShadowMatrix", "_ShadowTex" and "_ShadowStrength" for the ground shaders.
    void onAfterRender(platform::Camera& camera) override;

    // Editor-set.
    float shadowStrength = 0.5f;
    std::shared_ptr<platform::Shader> shader;

    // The camera on this object, taken when first enabled.
    platform::Ref<platform::Camera> cam;
};

}  // namespace Kivo
