#pragma once
// Engine-internal: owns every object and scene record, keeps the per-hook dispatch lists and the destroy
// queue, and runs the lifecycle. Game code goes through Object, Transform, Behaviour, SceneLoader and the
// searches instead.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class Transform;
}  // namespace platform

namespace platform::detail {

// A readable C++ type name for engine log lines.
std::string typeName(const std::type_info& type);

struct SceneData {
    std::uint32_t id = 0;
    std::string name;
    bool detached = false;  // the holder of detached roots: never live, never listed
    bool persistent = false;
    bool loaded = false;  // listed by SceneLoader (the persistent scene never is)
    bool live = false;    // its objects can be active; false while its builder runs
    bool unloading = false;
    bool unloadSwept = false;       // the destroy flush after the unload request has taken its roots
    std::vector<Transform*> roots;  // in sibling order
};

// Behaviours that override one hook, in execution order. Entries keep their sort key after removal, so a
// removed entry is a hole that binary search still steps over; holes are compacted before the next walk.
// Adding during a walk defers the insertion to the end of the walk.
class HookList {
public:
    void add(Behaviour& b);
    void remove(const Behaviour& b);
    template <class F>
    void forEach(F&& f) {
        if (walking_ == 0) settle();
        ++walking_;
        for (std::size_t i = 0; i < items_.size(); ++i) {
            if (Behaviour* b = items_[i].behaviour) f(*b);
        }
        if (--walking_ == 0) settle();
    }

private:
    struct Entry {
        int priority;
        std::uint64_t sequence;
        Behaviour* behaviour;
        bool operator<(const Entry& o) const {
            return priority != o.priority ? priority < o.priority : sequence < o.sequence;
        }
    };
    void settle();
    std::vector<Entry> items_;
    std::vector<Entry> pending_;
    int walking_ = 0;
    bool holes_ = false;
};

class World {
public:
    static constexpr double kNever = std::numeric_limits<double>::infinity();

    World();
    // Frees whatever is left without hooks (the engine's teardown has already run them).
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
    // Grows whenever an object joins or leaves a parent or scene, moves among its siblings, or gains or
    // loses a component: caches of the hierarchy's order (the UI's draw order) compare it.
    std::uint64_t structureVersion() const { return structureVersion_; }
    // A change at `at`: the world's version grows, and the subtree versions of `at` and its ancestors.
    void noteStructureChange(Transform& at);

    // ---- destruction ----
    void requestDestroy(Object& object, double due);
    void requestDestroy(Component& component, double due);
    // Frees every request due at game time `now` (within the clock's leeway), including those its hooks make,
    // and the roots of scenes being unloaded.
    void flushDestroys(double now);
    // Teardown: destroys every object (hooks included), scene by scene in load order, then the persistent
    // and detached ones. Afterwards no object can be created.
    void destroyEverything();
    bool isClosed() const { return closed_; }

    // ---- scenes ----
    SceneData& persistentScene() { return *scenes_.front(); }
    SceneData& addScene(std::string name);
    // Null for an unknown id.
    SceneData* scene(std::uint32_t id);
    // Loaded scenes in load order, the persistent one excluded.
    std::vector<SceneData*> loadedScenes() const;
    // The persistent scene first, then the loaded scenes in load order.
    std::vector<SceneData*> searchOrder() const;
    // Where an object created without a parent goes: the scene being built, else the first scene.
    SceneData* sceneForNewObjects();
    void setFirstScene(SceneData* scene) { firstScene_ = scene; }
    SceneData* firstScene() const { return firstScene_; }
    // While set, objects made without a parent go into this scene (its builder is running).
    void setBuildTarget(SceneData* scene) { buildTarget_ = scene; }
    SceneData* buildTarget() const { return buildTarget_; }
    // Brings a built scene to life: its roots activate in order, running creation and enable hooks.
    void makeLive(SceneData& scene);
    // Every object active in the hierarchy, in search order; f returns false to stop.
    void visitActiveObjects(const std::function<bool(Object&)>& f) const;

    // ---- dispatch ----
    // The frame's own start phase (after the scene loads). Behaviours queued for their start from here on,
    // by onStart, a physics step or any later hook, get their first onFrame and onLateFrame in the next
    // frame, however many physics steps this one has.
    void runFrameStartPhase();
    // onStart of every behaviour queued since the last start phase; also run inside each physics step.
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
    struct DestroyRequest {
        Ref<Object> object;
        Ref<Component> component;
        double due = 0.0;
    };

    static void logHookFailure(const Behaviour& b, const char* hook);
    // Started, enabled, and queued for its start before this frame's start phase.
    bool takesFrameHooks(const Behaviour& b) const;

    void link(Object& object, Transform* parent, SceneData* scene);
    void unlink(Object& object);
    void setSceneOfSubtree(Object& object, SceneData* scene);
    // Brings activeInHierarchy in line with the object's own flag and its parent's (or its scene's), with
    // the creation, enable and disable hooks; then does the same for its children.
    void refreshActive(Object& object);
    bool shouldBeActive(const Object& object) const;
    void activateComponents(Object& object);
    void deactivateComponents(Object& object);
    void createComponent(Component& c);
    void enableBehaviour(Behaviour& b);
    void disableBehaviour(Behaviour& b);
    void registerBehaviour(Behaviour& b);
    void unregisterBehaviour(Behaviour& b);
    static std::vector<Component*> componentsInOrder(const Object& object);

    void sweepUnloadingScenes();
    void process(const DestroyRequest& request);
    void destroyObjectNow(Object& object);
    void destroyComponentNow(Component& component);
    void runDestroyHooks(Component& c);
    void freeObject(Object& object);

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<std::unique_ptr<SceneData>> scenes_;  // [0] is the persistent scene
    SceneData detachedScene_;
    SceneData* firstScene_ = nullptr;
    SceneData* buildTarget_ = nullptr;
    std::uint64_t nextSequence_ = 1;
    std::uint64_t structureVersion_ = 0;
    bool closed_ = false;
    bool warnedNoScene_ = false;
    std::uint64_t frameStarts_ = 0;  // frame start phases begun so far

    HookList frameHooks_;
    HookList lateFrameHooks_;
    HookList physicsStepHooks_;
    HookList allBehaviours_;
    std::vector<Ref<Behaviour>> awaitingStart_;
    std::vector<DestroyRequest> destroyQueue_;
};

}  // namespace platform::detail
