#pragma once
// A flashing tint for one renderer's material: Show pulses the colour to fadeColor and back for as long as
// it is shown, Hide stops the pulse and puts back the colour the material had when the component woke. The
// boss flashes this way while it is hit.

#include "platform/math/Color.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Renderer.h"

namespace Kivo {

class ColorFade : public platform::Behaviour {
public:
    // Editor-set.
    platform::Ref<platform::Renderer> renderer;
    platform::Color fadeColor = platform::Color::white();
    float duration = 0.2f;
    // The material's colour at creation.
    platform::Color originColor = platform::Color::white();

    // Kills the material's tweens and starts the endless back-and-forth to fadeColor.
    void Show();
    // Kills the material's tweens and restores originColor.
    void Hide();

    void onCreate() override;

private:
    // The renderer's own material instance; null (with a warning) without renderer or material.
    platform::Material* FadedMaterial();
};

}  // namespace Kivo
