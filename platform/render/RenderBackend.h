#pragma once
// What the render step hands a back-end each frame. The null back-end records it; the desktop one draws
// it with OpenGL. The model stays the same either way, so game code never knows which one runs.

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec3.h"

namespace platform {

class Camera;
class Light;
class Material;
class Renderer;
class RenderTarget;
class Shader;
class ShaderValues;

// A developer's gizmo line in world space.
struct DebugLine {
    Vec3 from;
    Vec3 to;
    Color color;
    float until = 0.0f;  // game time it stays up to, after it has been drawn once
    bool drawn = false;
};

struct CameraView {
    Camera* camera = nullptr;
    Mat4 worldToCamera;
    Mat4 projection;
    int width = 1;  // pixels of the output drawn to
    int height = 1;
    RenderTarget* target = nullptr;  // null: the screen
    const Shader* replacement = nullptr;
    std::string replacementTag;
    // Enabled renderers on active objects in the camera's culling mask, in the order they were enabled.
    std::vector<Renderer*> renderers;
    std::vector<Light*> lights;
    const ShaderValues* globals = nullptr;
    const std::vector<DebugLine>* debugLines = nullptr;
};

class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // The output's size in pixels.
    virtual void beginFrame(int width, int height) = 0;
    virtual void drawCamera(const CameraView& view) = 0;
    // destination null: the screen; material null: a plain copy.
    virtual void blit(RenderTarget& source, RenderTarget* destination, const Material* material) = 0;
    // Presents the frame.
    virtual void endFrame() = 0;
    // Writes a PNG of the last presented frame to filePath (its folder exists); false, with a warning,
    // when it cannot.
    virtual bool capture(const std::string& filePath) = 0;
};

}  // namespace platform
