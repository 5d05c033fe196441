/*
 * Records each frame on the main thread as a packet of commands and copied data, then queues that
 * packet for the drawer on the render thread. Between beginFrame and endFrame, cameras, overlay
 * passes, depth clears and blits append commands in call order, and the asset mirror is given the
 * same list before a draw's own command goes in. endFrame waits for the previous packet, posts
 * this one and switches to the other of the two. Posted jobs capture `this`, so the members they
 * touch must outlive them.
 */
#include "platform/backend/desktop/GlRenderBackend.h"

#include <algorithm>

#include "platform/backend/desktop/GlFrameDrawer.h"
#include "platform/backend/desktop/RenderThread.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/RenderTarget.h"
#include "platform/time/Time.h"

namespace platform::desktop {
namespace {

// Packs each light into four position floats and four colour floats, so the third light fills
// floats 8 to 11 of both arrays. The fourth position value tells the kinds apart: 0 means the
// first three are a direction, 1 means they are a point. Lights beyond kMax are dropped in the
// view's order.
PassLights lightsOf(const CameraView& view) {
    PassLights out;
    for (const Light* light : view.lights) {
        if (out.count == PassLights::kMax) break;
        const bool directional = light->type == LightType::Directional;
        const Vec3 p = directional ? light->transform().forward() : light->transform().position();
        const Color c = light->color * light->intensity;
        const float position[4] = {p.x, p.y, p.z, directional ? 0.0f : 1.0f};
        const float color[4] = {c.r, c.g, c.b, light->range};
        std::copy_n(position, 4, out.positions + out.count * 4);
        std::copy_n(color, 4, out.colors + out.count * 4);
        ++out.count;
    }
    return out;
}

// Copies the camera's settings by value, so the command does not need the Camera later, when the
// render thread draws. Without a camera, the viewport, clear mode and background keep OutputSpec's
// defaults.
OutputSpec outputOf(const CameraView& view, AssetId target) {
    OutputSpec out;
    out.target = target;
    out.width = view.width;
    out.height = view.height;
    if (const Camera* camera = view.camera) {
        out.viewport = camera->viewportRect;
        out.clear = camera->clearFlags;
        out.background = camera->backgroundColor;
    }
    return out;
}

}  // namespace

GlRenderBackend::GlRenderBackend(Presenter presenter)
    : builder_(atlas_, particles_), thread_(std::make_unique<RenderThread>()) {
    thread_->post(
        [this, presenter = std::move(presenter)] { drawer_ = std::make_unique<GlFrameDrawer>(presenter); });
    // Start-up problems (a shader that does not compile) are logged before the first frame is made.
    thread_->finish();
}

GlRenderBackend::~GlRenderBackend() {
    // Members are destroyed in reverse order of declaration, so drawer_ would otherwise go first,
    // on this thread and perhaps while a frame is being drawn. Posting the reset puts it behind
    // the queued frames, and the thread ends while the packets still exist.
    thread_->post([this] { drawer_.reset(); });
    thread_.reset();
}

void GlRenderBackend::beginFrame(int width, int height) {
    // This packet is no longer being drawn: endFrame waited for it before handing over the other
    // one, so it can be cleared and refilled.
    FramePacket& p = packet();
    p.clear();
    p.width = std::max(width, 1);
    p.height = std::max(height, 1);
    p.time = Time::time();
    frameNumber_ = Time::frameCount();
}

// Copies a value set into the packet once per pass or blit: copyOf maps the original's address to
// its copy, so batches sharing a material share one copy. The returned pointers are kept while
// later calls append to p.values, so that container must not move its elements.
const ShaderValues* GlRenderBackend::copy(const ShaderValues* values) {
    if (!values) return nullptr;
    FramePacket& p = packet();
    auto [it, added] = p.copyOf.try_emplace(values, nullptr);
    if (!added) return it->second;
    it->second = &p.values.emplace_back(*values);
    // Textures named by the values are looked up now, on the main thread, and stored by address
    // for the drawer to find.
    for (const auto& [name, value] : values->all()) {
        if (const auto* t = std::get_if<TextureValue>(&value); t && t->texture)
            p.textures.try_emplace(t->texture.get(), assets_.texture(t->texture.get(), p.commands));
    }
    return it->second;
}

void GlRenderBackend::resolve(PassPacket& pass, const ShaderValues* globals) {
    FramePacket& p = packet();
    // Values may change between passes (the game sets shadow globals after its shadow camera has drawn),
    // so each pass reads copies of its own.
    p.copyOf.clear();
    pass.globals = copy(globals);
    // inputs runs parallel to the batches: inputs[i] belongs to batches[i].
    pass.inputs.resize(pass.pass.batches.size());
    for (std::size_t i = 0; i < pass.inputs.size(); ++i) {
        const DrawBatch& batch = pass.pass.batches[i];
        BatchInputs& in = pass.inputs[i];
        in.block = batch.block ? copy(&batch.block->values()) : nullptr;
        in.own = batch.material ? copy(&batch.material->values()) : nullptr;
        in.defaults = batch.shader ? copy(&batch.shader->defaults()) : nullptr;
        const bool override =
            batch.texture == BatchTexture::Override || batch.texture == BatchTexture::Shared;
        in.mainTexture = override ? assets_.texture(batch.mainTexture, p.commands) : TextureRef{};
        // The id is 0 without a mesh, and hasMesh says separately whether the batch names one.
        in.hasMesh = batch.mesh != nullptr;
        in.mesh = batch.mesh ? assets_.mesh(*batch.mesh, p.commands) : 0;
    }
}

// Copies the changed rows out, because the main thread may add glyphs for the next frame while
// this one is drawn. A pixel is one byte, so rows 100 to 140 start at byte 102400 and take 40960
// bytes; an empty range copies nothing. Call it after the pass's draw list is built, so rows
// changed by then travel with it.
void GlRenderBackend::takeAtlasRows(PassPacket& pass) {
    pass.atlasFirst = atlas_.dirtyFirst();
    pass.atlasLast = atlas_.dirtyLast();
    const auto rowBytes = static_cast<std::size_t>(GlyphAtlas::kSize);
    const auto* first = atlas_.pixels().data() + static_cast<std::size_t>(pass.atlasFirst) * rowBytes;
    pass.atlasRows.assign(first,
                          first + static_cast<std::size_t>(pass.atlasLast - pass.atlasFirst) * rowBytes);
    atlas_.markClean();
}

void GlRenderBackend::drawCamera(const CameraView& view) {
    FramePacket& p = packet();
    // The command names its pass by index, and the count before addPass is the index the new pass
    // gets.
    const std::size_t index = p.passCount;
    PassPacket& pass = p.addPass();
    builder_.build(view, frameNumber_, pass.pass);
    pass.view = view.worldToCamera;
    pass.projection = view.projection;
    pass.lights = lightsOf(view);
    // Cameras keep their bakes from frame to frame.
    pass.bakeOwner =
        view.camera ? static_cast<const void*>(view.camera) : static_cast<const void*>(&builder_);
    resolve(pass, view.globals);
    takeAtlasRows(pass);
    // Asked for before the camera command is appended, so whatever the mirror adds for the target
    // comes first.
    const AssetId target = view.target ? assets_.target(*view.target, p.commands) : 0;
    p.commands.emplace_back(CameraCommand{index, outputOf(view, target)});
}

void GlRenderBackend::drawPass(const PreparedPass& source, const Mat4& view, const Mat4& projection) {
    FramePacket& p = packet();
    const std::size_t index = p.passCount;
    PassPacket& pass = p.addPass();
    pass.pass = source;
    pass.view = view;
    pass.projection = projection;
    pass.lights = PassLights{};
    // The source's address identifies the owner of the bakes, so a caller must pass the same
    // object each frame to be recognised as the same owner.
    pass.bakeOwner = &source;
    resolve(pass, nullptr);
    takeAtlasRows(pass);
    p.commands.emplace_back(OverlayCommand{index});
}

void GlRenderBackend::clearFrameDepth() {
    packet().commands.emplace_back(ClearDepthCommand{});
}

void GlRenderBackend::blit(RenderTarget& source, RenderTarget* destination, const Material* material) {
    FramePacket& p = packet();
    p.copyOf.clear();
    BlitCommand command;
    command.shader = material ? material->shader().get() : Shader::find("blit").get();
    command.inputs.own = material ? copy(&material->values()) : nullptr;
    command.inputs.defaults = command.shader ? copy(&command.shader->defaults()) : nullptr;
    command.source = assets_.texture(&source, p.commands);
    command.destination = destination ? assets_.target(*destination, p.commands) : 0;
    p.commands.emplace_back(std::move(command));
}

void GlRenderBackend::endFrame() {
    FramePacket& p = packet();
    // The overlay appends to this same packet through drawPass, so it must run before the packet
    // is handed over. Collecting comes after it, when every draw of the frame has asked for its
    // assets.
    if (overlay_) overlay_(*this, p.width, p.height);
    assets_.collect(p.commands);
    particles_.collect();
    // One frame in flight: the one before must be drawn before this one is handed over.
    thread_->finish();
    // The job refers to this packet itself, not to building_, so the flip below does not change
    // what it draws.
    thread_->post([this, &p] { drawer_->draw(p); });
    building_ = 1 - building_;
}

void GlRenderBackend::finish() {
    thread_->finish();
}

std::shared_ptr<Texture> GlRenderBackend::readFrame() {
    GlFrameDrawer::Picture picture;
    // The job writes into a local variable, so finish() must return before this function does.
    thread_->post([this, &picture] { picture = drawer_->readFrame(); });
    thread_->finish();
    if (picture.pixels.empty()) return nullptr;
    return Texture::fromPixels(picture.width, picture.height, std::move(picture.pixels));
}

bool GlRenderBackend::capture(const std::string& filePath) {
    auto image = readFrame();
    if (!image) {
        log::warning("Screen capture \"" + filePath + "\" not written: nothing has been drawn yet");
        return false;
    }
    return writeTexturePng(*image, filePath);
}

}  // namespace platform::desktop
