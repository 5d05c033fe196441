#pragma once
// Engine-internal: owns every object and scene record, keeps the per-hook dispatch lists and the destroy
// queue, and runs the lifecycle. Game code goes through Object, Transform, Behaviour, SceneLoader and the
// searches instead.

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace platform::detail {

struct SceneData {
    std::uint32_t id = 0;
    std::string name;
    bool persistent = false;
    bool loaded = false;  // listed by SceneLoader (the persistent scene never is)
    bool live = false;    // its objects can be active; false while its builder runs
    bool unloading = false;
    std::vector<Object*> roots;
};

// Behaviours that override one hook, in execution order. Adding while the list is being walked defers
// the insertion to the end of the walk; removing leaves a hole that is compacted afterwards.
class HookList {
public:
    void add(Behaviour* b);
    void remove(Behaviour* b);
    template <class F>
    void forEach(F&& f) {
        ++walking_;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Behaviour* b = items_[i]) f(*b);
        }
        if (--walking_ == 0) settle();
    }
    std::size_t size() const { return items_.size() + pending_.size(); }

private:
    void settle();
    std::vector<Behaviour*> items_;
    std::vector<Behaviour*> pending_;
    int walking_ = 0;
    bool holes_ = false;
};

// Orders components: type priority, then creation.
inline bool runsBefore(const Component& a, const Component& b) {
    if (a.executionPriority() != b.executionPriority()) return a.executionPriority() < b.executionPriority();
    return a.creationOrder() < b.creationOrder();
}

class World {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    World();
    // Frees whatever is left without hooks (teardown has already run them).
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World* current();

    // ---- objects ----
    // A null scene makes a detached object. A parent overrides the scene.
    Object* createObject(std::string name, Transform* parent, SceneData* scene);
    Component* attach(Object& object, std::unique_ptr<Component> component, HookMask hooks);
    void setActive(Object& object, bool active);
    void setEnabled(Behaviour& behaviour, bool enabled);
    void setParent(Transform& t, Transform* parent, bool keepWorldPose);
    void moveRootToScene(Object& root, SceneData* scene);
    std::size_t objectCount() const { return objects_.size(); }

    // ---- destruction ----
    void requestDestroy(Object& object, double due);
    void requestDestroy(Component& component, double due);
    // Frees every request due at game time `now`, including those that its hooks make.
    void flushDestroys(double now);
    // Teardown: destroys every object of every scene (hooks included), then the detached ones.
    void destroyEverything();

    // ---- scenes ----
    SceneData& persistentScene() { return *scenes_.front(); }
    SceneData& addScene(std::string name);
    SceneData* scene(std::uint32_t id);
    // Loaded scenes in load order, the persistent one excluded.
    std::vector<SceneData*> loadedScenes() const;
    // Where an object created without a parent goes: the scene being built, else the first scene.
    SceneData* sceneForNewObjects();
    void setFirstScene(SceneData* scene) { firstScene_ = scene; }
    SceneData* firstScene() const { return firstScene_; }
    // Objects made without a parent while it is set go into this scene (a builder is running).
    void setBuildTarget(SceneData* scene) { buildTarget_ = scene; }
    SceneData* buildTarget() const { return buildTarget_; }
    // Brings a built scene to life: its roots activate in order, running creation and enable hooks.
    void makeLive(SceneData& scene);
    // The persistent scene first, then the loaded scenes in load order.
    std::vector<SceneData*> searchOrder() const;

    // ---- dispatch ----
    void runStartPhase();
    void runFrameHooks();
    void runLateFrameHooks();
    void runPhysicsStepHooks();
    void sendApplicationQuit();
    void sendApplicationFocus(bool focused);
    void sendApplicationPause(bool paused);

    // Runs one hook of one behaviour; an exception is logged with its text and swallowed.
    template <class F>
    static void invoke(Behaviour& b, const char* hook, F&& f) {
        try {
            f(b);
        } catch (...) {
            logHookFailure(b, hook);
        }
    }

private:
    static void logHookFailure(const Behaviour& b, const char* hook);

    std::unique_ptr<Object> makeObject(std::string name);
    void link(Object& object, Transform* parent, SceneData* scene, int siblingIndex);
    void unlink(Object& object);
    void setSceneOfSubtree(Object& object, SceneData* scene);
    // Brings activeInHierarchy in line with the object's state and its parent's, running the creation,
    // enable and disable hooks; then does the same for its children.
    void refreshActive(Object& object);
    bool shouldBeActive(const Object& object) const;
    void activateComponents(Object& object);
    void deactivateComponents(Object& object);
    void createComponent(Component& c);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    std::vector<Component*> componentsInOrder(const Object& object) const;
    template <class F>
    void forEachBehaviourOnActiveObjects(const char* hook, F&& f);

    struct DestroyRequest {
        Ref<Object> object;
        Ref<Component> component;
        double due = 0.0;
    };
    bool takeDueRequest(double now, DestroyRequest& out);
    void destroyObjectNow(Object& object);
    void destroyComponentNow(Component& component);
    void runDestroyHooks(Component& c);
    void freeObject(Object& object);
    void freeComponent(Component& component);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<SceneData>> scenes_;
    SceneData* firstScene_ = nullptr;
    SceneData* buildTarget_ = nullptr;
    std::uint64_t nextSequence_ = 1;

    HookList frameHooks_;
    HookList lateFrameHooks_;
    HookList physicsStepHooks_;
    HookList allBehaviours_;
    std::vector<Ref<Behaviour>> awaitingStart_;
    std::vector<DestroyRequest> destroyQueue_;
};

}  // namespace platform::detail
