#pragma once
// Paints a guard's model when it is made: its cap, belt and other secondary parts in the guards' one red,
// its body in its own texture lit white. The coloured-enemies experiment (off in this build) paints each
// guard in its own colour instead, a random one from level 34 on.

#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Renderer;
class Shader;
class Texture;
}  // namespace platform

namespace Kivo {

class SetRedmanColor : public platform::Behaviour {
public:
    // The guards' red, 219, 63, 74 of 256.
    static constexpr platform::Color OriginColor{0.85546875f, 0.24609375f, 0.2890625f, 1.0f};

    void onCreate() override { UpdateColor(); }

    void UpdateColor();
    // Every tinted part takes `color` and the parts' shader.
    void ChangeColors();

    platform::Color Color() const { return color; }

    // Editor-set.
    platform::Color color = platform::Color::red();
    std::shared_ptr<platform::Shader> shader;
    std::shared_ptr<platform::Shader> bodyShader;
    std::shared_ptr<platform::Texture> bodyTexture;
    platform::Ref<platform::Renderer> bodyRender;
    std::vector<platform::Ref<platform::Renderer>> renderers;  // every tinted part, the body among them

private:
    // The experiment's random colour starts after this level.
    static constexpr int kRandomColourAfterLevel = 33;

    void PaintBody(bool textured);
};

}  // namespace Kivo
