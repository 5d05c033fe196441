#pragma once
// The OpenGL 3.3 renderer. Each frame is drawn off screen into a frame buffer the size of the output, so
// the last presented frame stays readable for screen captures (the window's own buffers are undefined
// after a swap); presenting copies it to the window and hands over to the presenter (the window's swap).
//
// Cameras draw their batches (see DrawList) into the frame or their render target, clearing as their
// flags say, within their viewport. Lights: ambient plus up to four lights per camera; the ground shaders
// take the shadow globals the game sets after its shadow camera has drawn.
//
// Needs a current GL 3.3 core context for its whole life.

#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/BakedDraws.h"
#include "platform/backend/desktop/DrawList.h"
#include "platform/backend/desktop/Gl.h"
#include "platform/backend/desktop/GlPrograms.h"
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/GpuResources.h"
#include "platform/backend/desktop/ParticleVisuals.h"
#include "platform/render/RenderBackend.h"

namespace platform::desktop {

class GlRenderBackend final : public RenderBackend {
public:
    using Presenter = std::function<void()>;
    // Draws more into the frame after the cameras (the interface), before it is presented.
    using Overlay = std::function<void(GlRenderBackend& backend, int width, int height)>;

    explicit GlRenderBackend(Presenter presenter = {});
    ~GlRenderBackend() override;

    void beginFrame(int width, int height) override;
    void drawCamera(const CameraView& view) override;
    void blit(RenderTarget& source, RenderTarget* destination, const Material* material) override;
    void endFrame() override;
    bool capture(const std::string& filePath) override;

    // The last presented frame as an opaque picture (null before the first frame).
    std::shared_ptr<Texture> readFrame() const;

    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    // Draws a prepared pass into the frame with these matrices (the overlay's screen-space passes).
    void drawPass(const PreparedPass& pass, const Mat4& view, const Mat4& projection);
    // What the overlay draws goes over the scene, not into it.
    void clearFrameDepth();

    GlyphAtlas& glyphAtlas() { return atlas_; }
    DrawListBuilder& drawListBuilder() { return builder_; }

private:
    struct Frame {
        GLuint fbo = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };
    struct PassSetup {
        Mat4 view;
        Mat4 projection;
        const CameraView* camera = nullptr;  // null: no lights, no globals
    };

    void resizeFrame(int width, int height);
    void bindOutput(const CameraView& view);
    void clearOutput(const CameraView& view);
    void upload(const PreparedPass& pass);
    void uploadAtlas();
    void submit(const PreparedPass& pass, const PassSetup& setup);
    void draw(const PreparedPass& pass, std::size_t index, const PassSetup& setup);
    void drawMesh(const PreparedPass& pass, std::size_t index, const GpuMesh& mesh, const PassSetup& setup);
    const GlProgram& use(const Shader* shader, const PassSetup& setup);
    const GlProgram& use(const GlProgram& program, const PassSetup& setup);
    void configure(const GlProgram& program, const PassSetup& setup);
    void bindInputs(const GlProgram& program, const DrawBatch& batch, const PassSetup& setup);
    void bindTexture(int unit, GLuint texture);
    void setVector(GLint location, Vec4 value, Vec4& last, bool& known);
    void applyState(const DrawState& state, bool mirrored);
    void present();

    Presenter presenter_;
    Overlay overlay_;
    GpuResources gpu_;
    BakedDraws baked_;
    GlPrograms programs_;
    GlyphAtlas atlas_;
    ParticleVisuals particles_;
    DrawListBuilder builder_;
    PreparedPass pass_;
    Frame frame_;
    GLuint atlasTexture_ = 0;
    GLuint instanceBuffer_ = 0;
    bool instancesSent_ = false;  // the instance buffer holds the pass being drawn
    GLuint streamVao_ = 0;
    GLuint streamVertices_ = 0;
    GLuint streamIndices_ = 0;
    GLuint quadVao_ = 0;
    GLuint quadVertices_ = 0;
    std::unordered_map<const Shader*, const GlProgram*> programOf_;
    std::vector<const GlProgram*> configured_;
    const GlProgram* current_ = nullptr;
    // The fixed-function state last set, so equal neighbours set nothing (null: unknown, set it all).
    const DrawState* state_ = nullptr;
    bool mirrored_ = false;
    // The texture on each unit draws use (0: unknown), as of this many texture deletions.
    GLuint bound_[16] = {};
    std::uint64_t boundAsOf_ = 0;
    int frameNumber_ = 0;
};

}  // namespace platform::desktop
