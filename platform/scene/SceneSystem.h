#pragma once
// Engine-internal state behind SceneLoader: the builders by name, the loads and unloads in flight and the
// sceneLoaded subscribers. The engine owns one and completes the pending work in the scene-load step.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/scene/SceneLoader.h"

namespace platform {
class Clock;
}

namespace platform::detail {

class World;
struct SceneData;

struct SceneOpState {
    bool done = false;
    bool failed = false;
    SceneRef scene;
};

class SceneSystem {
public:
    SceneSystem(World& world, const Clock& clock);
    ~SceneSystem();
    SceneSystem(const SceneSystem&) = delete;
    SceneSystem& operator=(const SceneSystem&) = delete;

    static SceneSystem* current();

    void registerScene(std::string name, SceneBuilder builder);
    bool hasScene(std::string_view name) const;
    SceneRef loadFirst(const std::string& name);
    SceneLoadOp loadAsync(const std::string& name);
    SceneLoadOp unloadAsync(SceneRef scene);
    SceneLoader::Token subscribe(SceneLoader::LoadedHandler handler);
    void unsubscribe(SceneLoader::Token token);

    // The scene-load step: loads and unloads requested in an earlier frame complete, in request order.
    void completePending();

private:
    struct PendingLoad {
        std::string name;
        int requestFrame;
        std::shared_ptr<SceneOpState> op;
    };
    struct PendingUnload {
        SceneData* scene;
        int requestFrame;
        std::shared_ptr<SceneOpState> op;
    };

    // Creates a scene and runs its builder with hooks held back; the scene is not live yet. Null (with an
    // error) when the builder threw; what it built is then destroyed at the next flush.
    SceneData* build(const std::string& name, const SceneBuilder& builder);
    void completeLoad(const PendingLoad& load);
    void completeUnload(const PendingUnload& unload);
    void raiseLoaded(const SceneData& scene);

    World& world_;
    const Clock& clock_;
    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<PendingLoad> loads_;
    std::vector<PendingUnload> unloads_;
    std::vector<std::pair<SceneLoader::Token, SceneLoader::LoadedHandler>> subscribers_;
    SceneLoader::Token nextToken_ = 1;
};

}  // namespace platform::detail
