/*
 * Keeps the scene builders, runs them, and carries out loads and unloads over several frames. An
 * asynchronous request is queued with its frame number and an op shared with the caller;
 * completePending() finishes it in a later frame and fills in the op. A load builds the objects,
 * makes them live and then tells the subscribers, in that order. The static SceneLoader functions
 * forward to the current SceneSystem or World and return an empty result when there is none, while
 * a SceneRef looks its scene up by id at each call.
 */
#include "platform/scene/SceneLoader.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/World.h"
#include "platform/scene/SceneSystem.h"
#include "platform/time/Clock.h"

namespace platform {
namespace detail {
namespace {

// Set by the newest SceneSystem and read through current(); null when no engine is running.
SceneSystem* g_scenes = nullptr;

// Done as well as failed, so a caller polling done() does not wait for a request that was refused.
std::shared_ptr<SceneOpState> failedOp() {
    auto op = std::make_shared<SceneOpState>();
    op->done = true;
    op->failed = true;
    return op;
}

// Call it only inside a catch block: the bare throw rethrows the exception being handled, and with
// none in flight it ends the program.
std::string exceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

}  // namespace

SceneSystem::SceneSystem(World& world, const Clock& clock) : world_(world), clock_(clock) {
    g_scenes = this;
}

SceneSystem::~SceneSystem() {
    // A newer SceneSystem may have taken the pointer over; destroying the older one must not clear
    // it.
    if (g_scenes == this) g_scenes = nullptr;
}

SceneSystem* SceneSystem::current() {
    return g_scenes;
}

void SceneSystem::registerScene(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

bool SceneSystem::hasScene(std::string_view name) const {
    return builders_.find(name) != builders_.end();
}

// Runs a builder with the new scene as the world's build target and returns null if it throws. The
// scene is not yet live on return; the callers mark it loaded and call makeLive().
SceneData* SceneSystem::build(const std::string& name, const SceneBuilder& builder) {
    SceneData& scene = world_.addScene(name);
    // Saved and put back, also after an exception, so a build started from within another build
    // returns to the outer scene.
    SceneData* previous = world_.buildTarget();
    world_.setBuildTarget(&scene);
    bool ok = true;
    try {
        if (builder) builder(SceneRef(scene.id));
    } catch (...) {
        log::error("SceneLoader: building scene '" + name + "' failed: " + exceptionText());
        ok = false;
    }
    world_.setBuildTarget(previous);
    if (ok) return &scene;
    // A failed build can leave some roots behind, so each gets a destroy request with no delay.
    for (Transform* root : scene.roots) world_.requestDestroy(root->object(), 0.0);
    return nullptr;
}

SceneRef SceneSystem::loadFirst(const std::string& name) {
    if (world_.firstScene()) {
        log::error("SceneLoader::loadFirst: the first scene is already loaded; '" + name + "' was not");
        return {};
    }
    auto it = builders_.find(name);
    if (it == builders_.end()) {
        log::error("SceneLoader::loadFirst: no scene named '" + name + "'");
        return {};
    }
    SceneData* scene = build(name, it->second);
    if (!scene) return {};
    // Both the flag and the first-scene pointer are set before makeLive(), so creation hooks
    // already see this scene as loaded and first. A failed build returns above this point and
    // leaves the first scene unset, so loadFirst() can be tried again.
    scene->loaded = true;
    world_.setFirstScene(scene);
    world_.makeLive(*scene);
    log::info("SceneLoader: first scene '" + name + "' loaded");
    raiseLoaded(*scene);
    return SceneRef(scene->id);
}

// The name is not checked here but at completion, so a scene registered in between is still found.
SceneLoadOp SceneSystem::loadAsync(const std::string& name) {
    auto op = std::make_shared<SceneOpState>();
    loads_.push_back({name, clock_.frameCount(), op});
    return SceneLoadOp(op);
}

// Only marks the scene and queues the request; completePending() finishes it after the scene has
// been swept.
SceneLoadOp SceneSystem::unloadAsync(SceneRef ref) {
    SceneData* scene = world_.scene(ref.id());
    auto refuse = [&](const std::string& why) {
        log::error("SceneLoader::unloadAsync: " + why);
        return SceneLoadOp(failedOp());
    };
    // Tested before the loaded flag, so the persistent scene gets its own message whatever that
    // flag says. After the next test scene is known not to be null.
    if (scene && scene->persistent) return refuse("the persistent scene is never unloaded");
    if (!scene || !scene->loaded) return refuse("the scene is not loaded");
    if (scene == world_.firstScene())
        return refuse("the first scene '" + scene->name + "' is never unloaded");
    if (scene->unloading) return refuse("scene '" + scene->name + "' is already being unloaded");
    // Makes a second request for the same scene fail while this one is pending.
    scene->unloading = true;
    auto op = std::make_shared<SceneOpState>();
    unloads_.push_back({scene, clock_.frameCount(), op});
    return SceneLoadOp(op);
}

SceneLoader::Token SceneSystem::subscribe(SceneLoader::LoadedHandler handler) {
    SceneLoader::Token token = nextToken_++;
    subscribers_.emplace_back(token, std::move(handler));
    return token;
}

void SceneSystem::unsubscribe(SceneLoader::Token token) {
    // An unknown or already removed token matches nothing and is ignored.
    std::erase_if(subscribers_, [&](const auto& s) { return s.first == token; });
}

void SceneSystem::completePending() {
    // Work requested in this frame (by these completions' own hooks, say) waits for the next frame.
    const int frame = clock_.frameCount();
    // Due entries are moved to a local list before the first one completes, because hooks and
    // handlers run during completion and may add requests to loads_. A request made in frame 10 is
    // kept back in frame 10 and completes in frame 11 at the earliest.
    std::vector<PendingLoad> loads;
    std::erase_if(loads_, [&](PendingLoad& l) {
        if (l.requestFrame >= frame) return false;
        loads.push_back(std::move(l));
        return true;
    });
    for (const PendingLoad& load : loads) completeLoad(load);

    std::vector<PendingUnload> unloads;
    std::erase_if(unloads_, [&](PendingUnload& u) {
        // An unload needs a later frame and also the sweep of its scene; until both hold, it stays
        // queued.
        if (u.requestFrame >= frame || !u.scene->unloadSwept) return false;
        unloads.push_back(std::move(u));
        return true;
    });
    for (const PendingUnload& unload : unloads) completeUnload(unload);
}

void SceneSystem::completeLoad(const PendingLoad& load) {
    // Set before the look-up, so the failure returns below leave the op done too.
    load.op->done = true;
    auto it = builders_.find(load.name);
    if (it == builders_.end()) {
        log::error("SceneLoader::loadAdditiveAsync: no scene named '" + load.name + "'");
        load.op->failed = true;
        return;
    }
    SceneData* scene = build(load.name, it->second);
    if (!scene) {
        load.op->failed = true;
        return;
    }
    // Listed before it goes live, so creation hooks can search it.
    scene->loaded = true;
    world_.makeLive(*scene);
    // Filled in before raiseLoaded(), so a handler that holds the op can read the scene from it.
    load.op->scene = SceneRef(scene->id);
    raiseLoaded(*scene);
}

void SceneSystem::completeUnload(const PendingUnload& unload) {
    SceneData& scene = *unload.scene;
    // From here on isLoaded() is false, and another unload of this scene is refused as not loaded.
    scene.loaded = false;
    // Roots that came in after the sweep go at the next flush.
    for (Transform* root : scene.roots) world_.requestDestroy(root->object(), 0.0);
    unload.op->scene = SceneRef(scene.id);
    unload.op->done = true;
}

// A throwing handler ends the raise, as a multicast raise does; the frame goes on.
void SceneSystem::raiseLoaded(const SceneData& scene) {
    // Iterates over a copy, so handlers may subscribe or unsubscribe during the raise. Such
    // changes take effect from the next raise: a handler removed by an earlier one is still called
    // in this one.
    auto handlers = subscribers_;
    try {
        for (auto& [token, handler] : handlers) {
            if (handler) handler(SceneRef(scene.id), scene.name);
        }
    } catch (...) {
        log::exception("sceneLoaded handler for '" + scene.name + "' threw: " + exceptionText());
    }
}

}  // namespace detail

// ---- SceneLoadOp ----

bool SceneLoadOp::done() const {
    // An op without state counts as done and failed, which is what callers get when no engine is
    // running.
    return !state_ || state_->done;
}
bool SceneLoadOp::failed() const {
    return !state_ || state_->failed;
}
SceneRef SceneLoadOp::scene() const {
    return state_ ? state_->scene : SceneRef();
}

// ---- SceneLoader ----

namespace {

// Logs the missing engine under the caller's name. hasScene() and unsubscribeSceneLoaded() use
// current() directly, so they stay silent without an engine.
detail::SceneSystem* scenesFor(const char* operation) {
    detail::SceneSystem* scenes = detail::SceneSystem::current();
    if (!scenes) log::error(std::string(operation) + ": no engine is running");
    return scenes;
}

}  // namespace

void SceneLoader::registerScene(std::string name, SceneBuilder builder) {
    if (auto* s = scenesFor("SceneLoader::registerScene"))
        s->registerScene(std::move(name), std::move(builder));
}

bool SceneLoader::hasScene(std::string_view name) {
    const auto* s = detail::SceneSystem::current();
    return s && s->hasScene(name);
}

SceneRef SceneLoader::loadFirst(const std::string& name) {
    auto* s = scenesFor("SceneLoader::loadFirst");
    return s ? s->loadFirst(name) : SceneRef();
}

SceneLoadOp SceneLoader::loadAdditiveAsync(const std::string& name) {
    auto* s = scenesFor("SceneLoader::loadAdditiveAsync");
    return s ? s->loadAsync(name) : SceneLoadOp();
}

SceneLoadOp SceneLoader::unloadAsync(SceneRef scene) {
    auto* s = scenesFor("SceneLoader::unloadAsync");
    return s ? s->unloadAsync(scene) : SceneLoadOp();
}

SceneLoader::Token SceneLoader::subscribeSceneLoaded(LoadedHandler handler) {
    auto* s = scenesFor("SceneLoader::subscribeSceneLoaded");
    return s ? s->subscribe(std::move(handler)) : 0;
}

void SceneLoader::unsubscribeSceneLoaded(Token token) {
    if (auto* s = detail::SceneSystem::current()) s->unsubscribe(token);
}

int SceneLoader::sceneCount() {
    const auto* world = detail::World::current();
    return world ? static_cast<int>(world->loadedScenes().size()) : 0;
}

SceneRef SceneLoader::sceneAt(int index) {
    const auto* world = detail::World::current();
    if (!world) return {};
    auto scenes = world->loadedScenes();
    // With 3 loaded scenes, 0 to 2 are valid. The negative test comes first, so the cast below
    // sees only valid indices.
    if (index < 0 || index >= static_cast<int>(scenes.size())) {
        log::warning("SceneLoader::sceneAt: index " + std::to_string(index) + " is out of range (" +
                     std::to_string(scenes.size()) + " scenes)");
        return {};
    }
    return SceneRef(scenes[static_cast<std::size_t>(index)]->id);
}

SceneRef SceneLoader::sceneByName(std::string_view name) {
    const auto* world = detail::World::current();
    if (!world) return {};
    // The same scene can be loaded more than once, so several entries may share a name; the first
    // match is returned.
    for (const detail::SceneData* scene : world->loadedScenes()) {
        if (scene->name == name) return SceneRef(scene->id);
    }
    return {};
}

SceneRef SceneLoader::firstScene() {
    const auto* world = detail::World::current();
    return world && world->firstScene() ? SceneRef(world->firstScene()->id) : SceneRef();
}

SceneRef SceneLoader::persistentScene() {
    auto* world = detail::World::current();
    return world ? SceneRef(world->persistentScene().id) : SceneRef();
}

// ---- SceneRef ----

namespace {

// Id 0 means no scene. Looking up by id at each call makes a reference to a scene the world no
// longer has read as invalid instead of dangling.
const detail::SceneData* lookUp(std::uint32_t id) {
    auto* world = detail::World::current();
    return world && id != 0 ? world->scene(id) : nullptr;
}

}  // namespace

bool SceneRef::isValid() const {
    return lookUp(id_) != nullptr;
}

const std::string& SceneRef::name() const {
    // name() returns a reference, so the empty result needs an object that outlives the call.
    static const std::string none;
    const auto* scene = lookUp(id_);
    return scene ? scene->name : none;
}

bool SceneRef::isLoaded() const {
    const auto* scene = lookUp(id_);
    // The persistent scene counts as loaded whatever its loaded flag says.
    return scene && (scene->loaded || scene->persistent);
}

bool SceneRef::isPersistent() const {
    const auto* scene = lookUp(id_);
    return scene && scene->persistent;
}

int SceneRef::rootCount() const {
    const auto* scene = lookUp(id_);
    return scene ? static_cast<int>(scene->roots.size()) : 0;
}

std::vector<Object*> SceneRef::rootObjects() const {
    // Returns a new list, so the caller can move or destroy roots while going through it.
    std::vector<Object*> roots;
    if (const auto* scene = lookUp(id_)) {
        for (Transform* root : scene->roots) roots.push_back(&root->object());
    }
    return roots;
}

}  // namespace platform
