#pragma once
// The headless renderer: draws nothing and remembers what each frame asked for, so tests (and bot play)
// can read which cameras drew which objects into which targets, and which image passes ran. A capture
// writes a PNG of a cleared frame: the display size filled with the clear colour of the last camera that
// cleared the screen (black when none did).

#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RenderBackend.h"

namespace platform {

struct NullCameraDraw {
    std::string camera;  // the camera object's name
    std::string target;  // the render target's name, "" for the screen
    int width = 0;
    int height = 0;
    std::string replacementShader;
    std::vector<std::string> renderers;  // names of the objects drawn, in draw-list order
    int debugLines = 0;
};

struct NullBlit {
    std::string source;
    std::string destination;  // "" for the screen
    std::string shader;       // "" for a plain copy
};

class NullRenderBackend final : public RenderBackend {
public:
    void beginFrame(int width, int height) override;
    void drawCamera(const CameraView& view) override;
    void blit(RenderTarget& source, RenderTarget* destination, const Material* material) override;
    void endFrame() override;
    bool capture(const std::string& filePath) override;

    int framesPresented() const { return frames_; }
    // Of the last presented frame.
    const std::vector<NullCameraDraw>& draws() const { return shown_.draws; }
    const std::vector<NullBlit>& blits() const { return shown_.blits; }
    Color clearColor() const { return shown_.clear; }
    // Files written by captures, in order.
    const std::vector<std::string>& captures() const { return captures_; }

private:
    struct Frame {
        int width = 0;
        int height = 0;
        Color clear = Color::black();
        std::vector<NullCameraDraw> draws;
        std::vector<NullBlit> blits;
    };

    // The two frames trade places at every present, so the one being built reuses the lists and names of
    // the frame before last: a steady headless frame records what it drew without allocating.
    Frame building_;
    Frame shown_;
    std::size_t drawsUsed_ = 0;  // building_.draws past this are left from an older frame
    int frames_ = 0;
    std::vector<std::string> captures_;
};

}  // namespace platform
