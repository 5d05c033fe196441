/*
 * Keeps lists of the registered cameras, renderers, lights and particle systems and turns them
 * into back-end calls each frame. renderFrame() advances particles, prunes debug lines and then
 * draws the cameras in order through drawCamera(), which fills one reused CameraView and runs the
 * camera's image passes. Screen captures are queued on request and written by a separate engine
 * step. The lists hold raw pointers, so an object must be removed before it is destroyed. Display
 * and the free functions work on the current engine's world and allow for there being none.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>
#include <filesystem>

#include "platform/backend/null/NullRenderBackend.h"
#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/storage/Files.h"
#include "platform/time/Time.h"

namespace platform {
namespace {

// Does nothing for an item that is not listed. erase() keeps the others in order, which CameraView
// promises for its renderers.
template <class T>
void removeFrom(std::vector<T*>& list, T* item) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it != list.end()) list.erase(it);
}

// Refuses duplicates, which would simulate or draw an object twice a frame.
template <class T>
void addTo(std::vector<T*>& list, T* item) {
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}

}  // namespace

// Starts with the null back-end so that backend_ can be used without a test; setBackend() keeps
// that true by ignoring null.
RenderWorld::RenderWorld(Engine& engine) : engine_(engine), backend_(std::make_unique<NullRenderBackend>()) {
    renderSystem_ = engine.addSystem(FramePhase::Render, "render", [this] { renderFrame(); });
    captureSystem_ = engine.addSystem(FramePhase::Captures, "screen captures", [this] { writeCaptures(); });
}

RenderWorld::~RenderWorld() {
    // Both callbacks captured `this`, so they have to be unregistered before the object goes.
    engine_.removeSystem(renderSystem_);
    engine_.removeSystem(captureSystem_);
}

RenderWorld* RenderWorld::current() {
    Engine* engine = Engine::current();
    return engine ? &engine->facility<RenderWorld>() : nullptr;
}

void RenderWorld::setBackend(std::unique_ptr<RenderBackend> backend) {
    if (backend) backend_ = std::move(backend);
}

NullRenderBackend* RenderWorld::nullBackend() {
    return dynamic_cast<NullRenderBackend*>(backend_.get());
}

void RenderWorld::setScreenSize(int width, int height) {
    // Refused as a whole: 800 x 0 changes neither side.
    if (width < 1 || height < 1) {
        log::warning("Screen size " + std::to_string(width) + "x" + std::to_string(height) + " refused");
        return;
    }
    width_ = width;
    height_ = height;
}

std::uint64_t RenderWorld::add(Camera& camera) {
    addTo(cameras_, &camera);
    // Numbers only grow, and adding a camera that is already listed also takes a new one.
    return nextCameraOrder_++;
}
void RenderWorld::remove(Camera& camera) {
    removeFrom(cameras_, &camera);
}
void RenderWorld::add(Renderer& renderer) {
    addTo(renderers_, &renderer);
}
void RenderWorld::remove(Renderer& renderer) {
    removeFrom(renderers_, &renderer);
}
void RenderWorld::add(Light& light) {
    addTo(lights_, &light);
}
void RenderWorld::remove(Light& light) {
    removeFrom(lights_, &light);
}
void RenderWorld::add(ParticleSystem& system) {
    addTo(particles_, &system);
}
void RenderWorld::remove(ParticleSystem& system) {
    removeFrom(particles_, &system);
}

std::vector<Camera*> RenderWorld::cameras() const {
    std::vector<Camera*> sorted = cameras_;
    sortByDrawOrder(sorted);
    return sorted;
}

void RenderWorld::sortByDrawOrder(std::vector<Camera*>& cameras) {
    // Draw orders are unique, so a plain sort is stable here, and unlike std::stable_sort it takes no
    // buffer of its own.
    std::sort(cameras.begin(), cameras.end(), [](const Camera* a, const Camera* b) {
        if (a->depth != b->depth) return a->depth < b->depth;
        return a->drawOrder() < b->drawOrder();
    });
}

void RenderWorld::fillView(Camera& camera, CameraView& view) const {
    view.camera = &camera;
    view.worldToCamera = camera.worldToCameraMatrix();
    view.projection = camera.projectionMatrix();
    view.width = camera.pixelWidth();
    view.height = camera.pixelHeight();
    view.target = camera.targetTexture().get();
    view.replacement = camera.replacementShader().get();
    view.replacementTag = camera.replacementTag();
    // The same view serves one camera after another, so its lists must be emptied first; clear()
    // keeps their capacity.
    view.renderers.clear();
    view.lights.clear();
    for (Renderer* r : renderers_) {
        if (camera.cullingMask.contains(r->object().layer())) view.renderers.push_back(r);
    }
    for (Light* l : lights_) {
        if (camera.cullingMask.contains(l->object().layer())) view.lights.push_back(l);
    }
    view.globals = &globals_;
    view.debugLines = &debugLines_;
}

void RenderWorld::drawCamera(Camera& camera) {
    CameraView& view = view_;
    fillView(camera, view);
    std::vector<ImagePass*>& passes = passes_;
    passes.clear();
    for (int i = 0; i < camera.object().componentCount(); ++i) {
        Component* c = camera.object().componentAt(i);
        auto* pass = dynamic_cast<ImagePass*>(c);
        // A disabled pass lets the image through untouched, as if it were not there.
        auto* b = dynamic_cast<Behaviour*>(c);
        if (pass && (!b || b->isActiveAndEnabled())) passes.push_back(pass);
    }
    // With image passes the camera draws into an intermediate image, and each pass hands its result on;
    // the last one writes where the camera would have.
    RenderTarget* output = view.target;
    std::shared_ptr<RenderTarget> image;
    if (!passes.empty()) {
        image = RenderTarget::create(view.width, view.height);
        image->setName(camera.object().name() + " image");
        // Redirected only after `output` has kept the real destination, where null means the
        // screen.
        view.target = image.get();
    }
    backend_->drawCamera(view);
    if (output) output->noteRendered();
    if (image) image->noteRendered();
    // The hooks run between the camera's own drawing and its image passes, so with passes present
    // the output is not yet written at this point.
    for (int i = 0; i < camera.object().componentCount(); ++i) {
        if (auto* b = dynamic_cast<Behaviour*>(camera.object().componentAt(i));
            b && b->isActiveAndEnabled()) {
            b->onAfterRender(camera);
        }
    }
    // With three passes the chain is image, "pass 1", "pass 2", output: the first two get a new
    // target, while the last has no `next` and writes to `output`. Moving `next` into `image`
    // makes it the source of the following pass and drops the hold on the previous one.
    for (std::size_t i = 0; i < passes.size(); ++i) {
        std::shared_ptr<RenderTarget> next;
        if (i + 1 < passes.size()) {
            next = RenderTarget::create(view.width, view.height);
            next->setName(camera.object().name() + " pass " + std::to_string(i + 1));
        }
        passes[i]->onImagePass(*image, next ? next.get() : output);
        if (next) image = std::move(next);
    }
}

void RenderWorld::renderFrame() {
    const float dt = Time::frameTime();
    // A snapshot: a system may stop or start others while it simulates.
    simulating_.assign(particles_.begin(), particles_.end());
    for (ParticleSystem* system : simulating_) system->simulate(dt);
    const float now = Time::time();
    // A line goes only once it has been drawn and its time is up, so one added with 0 seconds at
    // time 2.0 still shows in one frame and is dropped at the start of the next.
    std::erase_if(debugLines_, [now](const DebugLine& line) { return line.drawn && line.until <= now; });
    backend_->beginFrame(width_, height_);
    // A camera may be disabled or destroyed by another's after-render hook; walk a snapshot and skip those.
    drawOrder_.assign(cameras_.begin(), cameras_.end());
    sortByDrawOrder(drawOrder_);
    for (Camera* camera : drawOrder_) {
        // Looking the pointer up in the live list touches no member of a camera that may be gone.
        if (std::find(cameras_.begin(), cameras_.end(), camera) != cameras_.end()) drawCamera(*camera);
    }
    backend_->endFrame();
    for (DebugLine& line : debugLines_) line.drawn = true;
}

void RenderWorld::writeCaptures() {
    // exchange() empties the queue before anything is written, so a refused capture is not tried
    // again and requests made meanwhile wait for the next run.
    for (const std::string& path : std::exchange(captures_, {})) {
        const auto folder = std::filesystem::path(path).parent_path();
        // A bare file name has an empty parent path and skips the folder check.
        if (!folder.empty() && !Files::exists(folder)) {
            log::warning("Screen capture \"" + path + "\" not written: the folder does not exist");
            continue;
        }
        backend_->capture(path);
    }
}

int Display::width() {
    RenderWorld* world = RenderWorld::current();
    return world ? world->screenWidth() : RenderWorld::kDefaultWidth;
}

int Display::height() {
    RenderWorld* world = RenderWorld::current();
    return world ? world->screenHeight() : RenderWorld::kDefaultHeight;
}

void Display::setSize(int width, int height) {
    RenderWorld* world = RenderWorld::current();
    if (!world) {
        log::warning("Display::setSize without a running engine ignored");
        return;
    }
    world->setScreenSize(width, height);
}

void debugLine(Vec3 from, Vec3 to, Color color, float seconds) {
    // Turns a duration into the game time at which it ends: at time 2.0, 1.5 seconds gives 3.5.
    // Without a running engine the line is dropped.
    if (RenderWorld* world = RenderWorld::current())
        world->addDebugLine({from, to, color, Time::time() + seconds});
}

void captureScreenshot(std::string_view relativePath) {
    RenderWorld* world = RenderWorld::current();
    // The path is resolved at the call, so one leading out of the data directory is refused at
    // once; whether its folder exists is checked only when the capture is written.
    const auto path = Files::resolveInside(Files::dataDirectory(), relativePath);
    if (!world || !path) {
        log::warning("Screen capture \"" + std::string(relativePath) + "\" refused" +
                     (world ? ": not a path inside the data directory" : ": no running engine"));
        return;
    }
    world->requestCapture(path->string());
}

}  // namespace platform
