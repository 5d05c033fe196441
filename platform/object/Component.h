#pragma once
// Components live on an object and die with it. Behaviours are the components with lifecycle hooks;
// the engine calls each hook in execution order (type priority, then creation order), catches anything a
// hook throws, logs it and goes on with the frame.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/object/Ref.h"

namespace platform {

class Object;
class Transform;
class Collider;
class Collision;
class Camera;
class Routine;
class RoutineHandle;

namespace detail {
class World;
class RoutineScheduler;
struct RoutineRecord;
}  // namespace detail

class Component : public RefTarget {
public:
    virtual ~Component() = default;

    Object& object() const { return *object_; }
    Transform& transform() const;
    Ref<Component> ref() { return Ref<Component>(this); }

    // The owner's lookups, for brevity inside components (defined in Object.h, which components include).
    template <class T>
    T* getComponent() const;
    template <class T>
    std::vector<T*> getComponents() const;
    template <class T>
    T* getComponentInParent(bool includeInactive = false) const;
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const;

    // The creation hook has run (on an inactive object it waits for the first activation).
    bool isCreated() const { return created_; }
    // The priority this component runs at, fixed when it was added (ExecutionOrder).
    int executionPriority() const { return priority_; }
    // Grows with every component the engine adds; ties of priority run in this order.
    std::uint64_t creationOrder() const { return sequence_; }

protected:
    Component() = default;

private:
    friend class Object;
    friend class detail::World;

    Object* object_ = nullptr;
    std::uint64_t sequence_ = 0;  // creation order, global to the engine
    int priority_ = 0;
    bool created_ = false;
    bool destroying_ = false;                                      // its destroy hooks are running
    double destroyDue_ = std::numeric_limits<double>::infinity();  // game time of a pending destroy request
};

// Which hooks a behaviour type overrides, so per-frame dispatch skips the others.
enum class Hook : std::uint32_t {
    Start = 1u << 0,
    Frame = 1u << 1,
    LateFrame = 1u << 2,
    PhysicsStep = 1u << 3,
};
using HookMask = std::uint32_t;
inline constexpr HookMask kAllHooks = 0xffffffffu;
constexpr bool hasHook(HookMask mask, Hook hook) {
    return (mask & static_cast<HookMask>(hook)) != 0;
}

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    // Enable and disable hooks run inside the call when the object is active in the hierarchy.
    void setEnabled(bool on);
    // Enabled, on an object active in the hierarchy.
    bool isActiveAndEnabled() const;
    bool hasStarted() const { return started_; }

    // The hooks are public so the engine can tell at compile time which ones a type overrides; game code
    // never calls them directly.
    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onStart() {}
    virtual void onFrame() {}
    virtual void onLateFrame() {}
    virtual void onPhysicsStep() {}
    virtual void onDestroy() {}

    virtual void onApplicationQuit() {}
    virtual void onApplicationFocus(bool /*focused*/) {}
    virtual void onApplicationPause(bool /*paused*/) {}

    // Contacts arrive even while the behaviour is disabled.
    virtual void onTriggerEnter(Collider& /*other*/) {}
    virtual void onTriggerStay(Collider& /*other*/) {}
    virtual void onTriggerExit(Collider& /*other*/) {}
    virtual void onCollisionEnter(const Collision& /*collision*/) {}

    // Called on the behaviours of a camera's object after that camera has rendered.
    virtual void onAfterRender(Camera& /*camera*/) {}

    // Step-wise routines (platform/routine/Routine.h). Starting runs the body to its first wait inside the
    // call; it is refused with an error (an empty handle) unless the object is active in the hierarchy.
    // Pass a lambda uninvoked, so its captures live as long as the routine. Only routines started under a
    // name are stopped by that name.
    RoutineHandle startRoutine(Routine routine);
    RoutineHandle startRoutine(std::function<Routine()> body);
    RoutineHandle startRoutine(std::string name, Routine routine);
    RoutineHandle startRoutine(std::string name, std::function<Routine()> body);
    void stopRoutine(const RoutineHandle& routine);
    void stopRoutine(std::string_view name);
    // The engine does this too when the object leaves the active hierarchy or the behaviour is destroyed;
    // disabling the behaviour stops nothing.
    void stopAllRoutines();

private:
    friend class Object;
    friend class detail::World;
    friend class detail::RoutineScheduler;

    HookMask hooks_ = kAllHooks;
    bool enabled_ = true;
    bool enableDelivered_ = false;  // onEnable ran and onDisable has not yet
    bool started_ = false;
    std::uint64_t framesFrom_ = 0;  // the first frame start phase (counted) whose frame hooks it gets
    std::vector<std::shared_ptr<detail::RoutineRecord>> routines_;  // running ones, in start order
};

// Compile-time override detection. Behaviour's hooks are public, so `&T::onFrame` names Behaviour's own
// function unless some class on the way to T redeclared it; a redeclaration that is not public is also an
// override (the name is then inaccessible here).
template <class T>
constexpr HookMask hookMaskOf() {
    if constexpr (!std::is_base_of_v<Behaviour, T>) {
        return 0;
    } else {
        HookMask mask = 0;
        if constexpr (!requires { requires std::is_same_v<decltype(&T::onStart), void (Behaviour::*)()>; })
            mask |= static_cast<HookMask>(Hook::Start);
        if constexpr (!requires { requires std::is_same_v<decltype(&T::onFrame), void (Behaviour::*)()>; })
            mask |= static_cast<HookMask>(Hook::Frame);
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::onLateFrame), void (Behaviour::*)()>;
                      })
            mask |= static_cast<HookMask>(Hook::LateFrame);
        if constexpr (!requires {
                          requires std::is_same_v<decltype(&T::onPhysicsStep), void (Behaviour::*)()>;
                      })
            mask |= static_cast<HookMask>(Hook::PhysicsStep);
        return mask;
    }
}

// Per-type execution priority: lower runs first; types not set run at 0. Applies to components added
// after the call, so set priorities at start-up (the component registry does, from content).
class ExecutionOrder {
public:
    static void set(std::type_index type, int priority);
    static int of(std::type_index type);
    template <class T>
    static void set(int priority) {
        set(std::type_index(typeid(T)), priority);
    }
};

}  // namespace platform
