#pragma once
// A slowly drifting sky: the sky material's main texture slides sideways a little every frame.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Renderer.h"

namespace Kivo {

class StarrySky : public platform::Behaviour {
public:
    static constexpr float kDriftPerSecond = 0.01f;

    // Editor-set.
    platform::Ref<platform::Renderer> skyRenderer;

    void onFrame() override;
};

}  // namespace Kivo
