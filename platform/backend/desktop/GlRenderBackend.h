#pragma once
// The OpenGL 3.3 renderer, split over two threads. On the main thread (this class) each frame is turned
// into a frame packet: the cameras' draw lists, the interface's passes, and copies of whatever changed in
// the meshes, textures and glyph atlas the draws read. The render thread (see RenderThread) makes every GL
// call: it draws one packet (GlFrameDrawer) while the main thread runs the next frame and builds the
// other. One frame is in flight at most: handing over a frame waits until the one before is drawn.
//
// Whatever reads the picture (readFrame, capture) waits for the frames handed over and reads the last.
//
// Takes over the GL context current on the thread that makes it, and hands it back when destroyed.

#include <functional>
#include <memory>
#include <string>

#include "platform/backend/desktop/AssetMirror.h"
#include "platform/backend/desktop/DrawList.h"
#include "platform/backend/desktop/FramePacket.h"
#include "platform/backend/desktop/GlyphAtlas.h"
#include "platform/backend/desktop/ParticleVisuals.h"
#include "platform/render/RenderBackend.h"

namespace platform::desktop {

class GlFrameDrawer;
class RenderThread;

class GlRenderBackend final : public RenderBackend {
public:
    // Runs on the render thread after a frame is presented (the window's swap).
    using Presenter = std::function<void()>;
    // Draws more into the frame after the cameras (the interface), before it is presented.
    using Overlay = std::function<void(GlRenderBackend& backend, int width, int height)>;

    explicit GlRenderBackend(Presenter presenter = {});
    // Draws what was handed over, then ends the render thread.
    ~GlRenderBackend() override;

    void beginFrame(int width, int height) override;
    void drawCamera(const CameraView& view) override;
    void blit(RenderTarget& source, RenderTarget* destination, const Material* material) override;
    void endFrame() override;
    bool capture(const std::string& filePath) override;

    // The last presented frame as an opaque picture (null before the first frame).
    std::shared_ptr<Texture> readFrame();
    // Blocks until every frame handed over is drawn and presented.
    void finish();

    void setOverlay(Overlay overlay) { overlay_ = std::move(overlay); }
    // Draws a prepared pass into the frame with these matrices (the overlay's screen-space passes).
    void drawPass(const PreparedPass& pass, const Mat4& view, const Mat4& projection);
    // What the overlay draws goes over the scene, not into it.
    void clearFrameDepth();

    GlyphAtlas& glyphAtlas() { return atlas_; }
    DrawListBuilder& drawListBuilder() { return builder_; }

private:
    FramePacket& packet() { return packets_[building_]; }
    // Fills in what the pass's draws read besides the pass itself.
    void resolve(PassPacket& pass, const ShaderValues* globals);
    const ShaderValues* copy(const ShaderValues* values);
    void takeAtlasRows(PassPacket& pass);

    Overlay overlay_;
    GlyphAtlas atlas_;
    ParticleVisuals particles_;
    DrawListBuilder builder_;
    AssetMirror assets_;
    FramePacket packets_[2];
    int building_ = 0;
    int frameNumber_ = 0;
    std::unique_ptr<RenderThread> thread_;
    // Made, used and destroyed on the render thread only.
    std::unique_ptr<GlFrameDrawer> drawer_;
};

}  // namespace platform::desktop
