#pragma once
// A full-screen background: a quad 100 units in front of the component's object, coloured from color0 at
// the bottom to color1 at the top and scaled to fill the camera's orthographic view. The quad's object
// ("GradientBackgroundObject") is made on the first rebuild and never saved; each rebuild gives it a new
// mesh with the current colours.

#include <memory>

#include "platform/anim/Gradient.h"
#include "platform/math/Color.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/Shader.h"

namespace Kivo {

class GradientBackground : public platform::Behaviour {
public:
    static constexpr const char* kObjectName = "GradientBackgroundObject";
    static constexpr float kDistance = 100.0f;
    static constexpr float kFadeSeconds = 1.0f;

    // Editor-set.
    platform::Ref<platform::Camera> camera;
    platform::Gradient gradient;
    std::shared_ptr<platform::Shader> shader;

    platform::Ref<platform::Object> bgObj;
    // The gradient's colours at 0 (bottom) and at 1 (top), or what SetGradientColor gave.
    platform::Color color0 = platform::Color::white();
    platform::Color color1 = platform::Color::white();

    // Stores the gradient, takes its end colours and rebuilds.
    void SetGradient(const platform::Gradient& newGradient);
    // Blends both colours over 1 s from what they are now to the ends of `target`.
    void FadeTo(const platform::Gradient& target);
    void SetGradientColor(platform::Color c0, platform::Color c1);
    void UpdateGradient();

    // Takes the gradient's end colours and rebuilds.
    void onEnable() override;

    // The quad: corners from the bottom left, anticlockwise; two triangles facing the camera.
    static std::shared_ptr<platform::Mesh> MakeQuad(platform::Color bottom, platform::Color top);

private:
    void TakeGradientColors();
    void Rebuild();
    void CreateBackgroundObject();
    void FitToCamera(platform::Object& background);
};

}  // namespace Kivo
