#pragma once
// The scene service. Scenes are registered by name as builders: a builder creates the scene's root objects
// (Object::create with no parent puts them into the scene being built). Tests register C++ builders; the
// content loader registers one per scene file. Every load is additive and completes in the scene-load step
// of a later frame; the first scene loads synchronously before frame 1.
//
// A scene's objects get their creation and enable hooks once the whole scene is built, so a creation hook
// can find any object of its own scene; then `sceneLoaded` is raised, and the start hooks follow in that
// frame's start phase.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/scene/SceneRef.h"

namespace platform {

using SceneBuilder = std::function<void(SceneRef scene)>;

namespace detail {
struct SceneOpState;
}

// The progress of an asynchronous load or unload. A default op is failed and done.
class SceneLoadOp {
public:
    SceneLoadOp() = default;
    explicit SceneLoadOp(std::shared_ptr<detail::SceneOpState> state) : state_(std::move(state)) {}

    bool done() const;
    bool failed() const;
    // The loaded (or unloaded) scene; invalid until a load is done, and for a failed op.
    SceneRef scene() const;

private:
    std::shared_ptr<detail::SceneOpState> state_;
};

class SceneLoader {
public:
    using LoadedHandler = std::function<void(SceneRef scene, const std::string& name)>;
    using Token = std::uint64_t;

    // A second registration under the same name replaces the first.
    static void registerScene(std::string name, SceneBuilder builder);
    static bool hasScene(std::string_view name);

    // Builds and activates the first scene now and raises sceneLoaded for it. An unknown name or a
    // second first scene logs an error and gives an invalid SceneRef.
    static SceneRef loadFirst(const std::string& name);
    // Completes in the scene-load step of the next frame at the earliest. An unknown name fails there
    // with an error and raises no sceneLoaded.
    static SceneLoadOp loadAdditiveAsync(const std::string& name);
    // Destroys the scene's roots at the next destroy flush and completes in the scene-load step of a later
    // frame. Objects re-parented out of the scene before the flush are untouched. The first scene, the
    // persistent scene and scenes not loaded are refused with an error (the op is failed).
    static SceneLoadOp unloadAsync(SceneRef scene);

    // Raised for every completed load, the first scene's included, in subscription order.
    static Token subscribeSceneLoaded(LoadedHandler handler);
    static void unsubscribeSceneLoaded(Token token);

    // Loaded scenes in load order; the persistent scene is not listed.
    static int sceneCount();
    static SceneRef sceneAt(int index);
    // The first loaded scene of that name; invalid if none.
    static SceneRef sceneByName(std::string_view name);
    static SceneRef firstScene();
    static SceneRef persistentScene();

    // Resources are reference-owned, so there is nothing to collect; kept for the level start-up.
    static void collectGarbage() {}
    static void unloadUnusedResources() {}
};

}  // namespace platform
