#pragma once
// The render facility of one engine: the enabled cameras, renderers, lights and particle systems, the
// back-end, the display size, the global shader values and pending screen captures. It plugs into the
// frame at Render (simulate particles, draw every camera, present) and Captures (write captures, after the
// end-of-frame routines).
//
// Components register themselves while enabled on an active object; nothing here walks the scene.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/render/ShaderValues.h"

namespace platform {

class Engine;
class Camera;
class ImagePass;
class Light;
class ParticleSystem;
class Renderer;

class RenderWorld {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit RenderWorld(Engine& engine);
    ~RenderWorld();
    RenderWorld(const RenderWorld&) = delete;
    RenderWorld& operator=(const RenderWorld&) = delete;

    // The running engine's (made on first use); null without an engine.
    static RenderWorld* current();

    RenderBackend& backend() { return *backend_; }
    // Null keeps the current one. The null back-end is the default.
    void setBackend(std::unique_ptr<RenderBackend> backend);
    // The default back-end while it is in use, else null.
    class NullRenderBackend* nullBackend();

    int screenWidth() const { return width_; }
    int screenHeight() const { return height_; }
    // Sizes below 1 are refused with a warning.
    void setScreenSize(int width, int height);

    ShaderValues& globals() { return globals_; }

    void addDebugLine(const DebugLine& line) { debugLines_.push_back(line); }
    const std::vector<DebugLine>& debugLines() const { return debugLines_; }

    // A path inside the data directory, written at the end of this frame.
    void requestCapture(std::string filePath) { captures_.push_back(std::move(filePath)); }

    // ---- registration (by the components' enable and disable hooks) ----
    std::uint64_t add(Camera& camera);
    void remove(Camera& camera);
    void add(Renderer& renderer);
    void remove(Renderer& renderer);
    void add(Light& light);
    void remove(Light& light);
    void add(ParticleSystem& system);
    void remove(ParticleSystem& system);

    // Sorted by depth, then by enable order.
    std::vector<Camera*> cameras() const;
    const std::vector<Renderer*>& renderers() const { return renderers_; }
    const std::vector<Light*>& lights() const { return lights_; }
    const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }

    void renderFrame();
    void writeCaptures();

private:
    void drawCamera(Camera& camera);
    // Refills `view` (its lists keep their room from the last camera).
    void fillView(Camera& camera, CameraView& view) const;
    static void sortByDrawOrder(std::vector<Camera*>& cameras);

    Engine& engine_;
    std::uint64_t renderSystem_ = 0;
    std::uint64_t captureSystem_ = 0;
    std::unique_ptr<RenderBackend> backend_;
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
    ShaderValues globals_;
    std::vector<std::string> captures_;
    std::vector<DebugLine> debugLines_;
    std::uint64_t nextCameraOrder_ = 1;
    std::vector<Camera*> cameras_;
    std::vector<Renderer*> renderers_;
    std::vector<Light*> lights_;
    std::vector<ParticleSystem*> particles_;
    // Scratch of renderFrame, kept so a steady frame allocates nothing.
    CameraView view_;
    std::vector<ImagePass*> passes_;
    std::vector<Camera*> drawOrder_;
    std::vector<ParticleSystem*> simulating_;
};

// Output size in pixels: the window on the desktop, a settable size headless (1080 x 1920 by default).
class Display {
public:
    static int width();
    static int height();
    // Headless resizing for tests; without an engine a warning and nothing.
    static void setSize(int width, int height);
};

// A gizmo line for developers: drawn this frame and then for `seconds` of game time. Ignored without an
// engine.
void debugLine(Vec3 from, Vec3 to, Color color = Color::white(), float seconds = 0.0f);

// Writes a PNG of this frame at its end to relativePath inside the data directory. The folder must exist:
// a missing folder gives a warning and no file. A path leaving the data directory is refused with a warning.
void captureScreenshot(std::string_view relativePath);

}  // namespace platform
