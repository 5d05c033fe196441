#pragma once
// The render thread's half of the OpenGL 3.3 renderer: it draws frame packets. Each frame is drawn off
// screen into a frame buffer the size of the output, so the last presented frame stays readable for
// screen captures (the window's own buffers are undefined after a swap); presenting copies it to the
// window and hands over to the presenter (the window's swap).
//
// Cameras draw their passes into the frame or their render target, clearing as their flags say, within
// their viewport. Lights: ambient plus up to four lights per camera; the ground shaders take the shadow
// globals the game sets after its shadow camera has drawn.
//
// Needs a current GL 3.3 core context for its whole life.

#include <functional>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/BakedDraws.h"
#include "platform/backend/desktop/FramePacket.h"
#include "platform/backend/desktop/Gl.h"
#include "platform/backend/desktop/GlPrograms.h"
#include "platform/backend/desktop/GpuResources.h"

namespace platform::desktop {

class GlFrameDrawer {
public:
    explicit GlFrameDrawer(std::function<void()> presenter);
    ~GlFrameDrawer();
    GlFrameDrawer(const GlFrameDrawer&) = delete;
    GlFrameDrawer& operator=(const GlFrameDrawer&) = delete;

    // Draws the frame and presents it.
    void draw(const FramePacket& packet);

    struct Picture {
        int width = 0;
        int height = 0;
        std::vector<Color32> pixels;  // empty before the first frame
    };
    // The last presented frame, opaque.
    Picture readFrame() const;

private:
    struct Frame {
        GLuint fbo = 0;
        GLuint color = 0;
        GLuint depth = 0;
        int width = 0;
        int height = 0;
    };
    struct PassSetup {
        const PassPacket* pass = nullptr;  // null: a blit, which reads no lights and no globals
        float time = 0.0f;
    };

    void beginFrame(const FramePacket& packet);
    void resizeFrame(int width, int height);
    void run(const FramePacket& packet, const FrameCommand& command);
    void drawCamera(const FramePacket& packet, const CameraCommand& command);
    void drawOverlay(const FramePacket& packet, const OverlayCommand& command);
    void clearFrameDepth();
    void blit(const FramePacket& packet, const BlitCommand& command);
    void bindOutput(const OutputSpec& output);
    void clearOutput(const OutputSpec& output);
    void upload(const PassPacket& pass);
    void uploadAtlas(const PassPacket& pass);
    void submit(const FramePacket& packet, const PassPacket& pass, float time);
    void draw(const FramePacket& packet, const PassPacket& pass, std::size_t index, const PassSetup& setup);
    void drawMesh(const PassPacket& pass, std::size_t index, const GpuMesh& mesh);
    const GlProgram& use(const Shader* shader, const PassSetup& setup);
    const GlProgram& use(const GlProgram& program, const PassSetup& setup);
    void configure(const GlProgram& program, const PassSetup& setup);
    void bindInputs(const FramePacket& packet, const GlProgram& program, const DrawBatch& batch,
                    const BatchInputs& inputs, const PassSetup& setup);
    void bindTexture(int unit, GLuint texture);
    void setVector(GLint location, Vec4 value, Vec4& last, bool& known);
    void applyState(const DrawState& state, bool mirrored);
    void present();

    std::function<void()> presenter_;
    GpuResources gpu_;
    BakedDraws baked_;
    GlPrograms programs_;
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
};

}  // namespace platform::desktop
