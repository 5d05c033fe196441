#pragma once
// The frame loop. One Engine runs at a time; it owns the objects, scenes and clock, and runs each frame in
// a fixed order:
//   clock; Input (focus and pause changes delivered after its systems); MainThreadQueue (the main-thread
//   queue drained first); SceneLoads (finished loads and unloads first); Start; then 0..n physics steps,
//   each: start phase, PhysicsStep (onPhysicsStep hooks first), start phase again, PhysicsSimulate
//   (collider sync, one simulation step), PhysicsContacts, destroy flush; UiEvents; Frame (onFrame hooks
//   first); Tweens; Routines; Navigation; Animation; LateFrame (onLateFrame hooks first); destroy flush;
//   Render; EndOfFrame (end-of-frame routines); Captures (screen captures); destroy flush; a quit request
//   takes effect here.
// Facilities plug into a phase with addSystem; systems of one phase run in registration order. Whatever a
// system or a hook throws is logged and the frame goes on.
//
// A new behaviour's first hooks:
//   - onStart comes at the next start phase, so always before its first physics step and contact.
//   - Made before the frame's Start phase (a queued action, a finished scene load, an earlier frame): it
//     gets that frame's onStart, onFrame and onLateFrame.
//   - Made from the Start phase on (in onStart, a physics step, a contact, onFrame, ...): its first
//     onFrame and onLateFrame come in the next frame, whatever the number of physics steps in this one.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/engine/MainThread.h"

namespace platform {

class Clock;
namespace detail {
class World;
class SceneSystem;
}  // namespace detail

enum class FramePhase {
    Input,
    MainThreadQueue,
    SceneLoads,
    Start,
    PhysicsStep,
    PhysicsSimulate,
    PhysicsContacts,
    UiEvents,
    Frame,
    Tweens,
    Routines,
    Navigation,
    Animation,
    LateFrame,
    Render,
    EndOfFrame,
    Captures,
};
inline constexpr int kFramePhaseCount = static_cast<int>(FramePhase::Captures) + 1;
const char* framePhaseName(FramePhase phase);

class Engine {
public:
    using SystemId = std::uint64_t;

    // Becomes the running engine; a second live Engine is an error (it stays inert).
    Engine();
    // Shuts down if that has not happened yet.
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The running engine, or null.
    static Engine* current();

    // Runs one frame with this real delta in seconds. Does nothing once shut down, and refuses (with an
    // error) to start a frame inside a frame.
    void runFrame(double realDelta);
    // Quit now: onApplicationQuit on every behaviour of every active object, then isQuitting() turns true,
    // then every scene is torn down with disable and destroy hooks, then the facilities are freed. Called
    // inside a frame it only requests the quit, which then takes effect at the end of that frame.
    void shutdown();
    // False once shut down (after a quit request took effect).
    bool isRunning() const { return running_; }

    SystemId addSystem(FramePhase phase, std::string name, Callback fn);
    void removeSystem(SystemId id);

    // Window focus and app pause changes, delivered in the next frame's input step.
    void postFocusChange(bool focused);
    void postPauseChange(bool paused);

    // Per-engine state of a facility (tween runner, routine scheduler, ...), made on first use, freed at
    // shutdown after the scenes, in reverse order of creation. T is constructed from Engine& when it can
    // be, else by default.
    template <class T>
    T& facility();

    // ---- application state (see Application) ----
    void requestQuit() { quitRequested_ = true; }
    bool isQuitting() const { return quitting_; }
    int targetFrameRate() const { return targetFrameRate_; }
    void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

private:
    struct System {
        SystemId id;
        std::string name;
        Callback fn;
        bool removed = false;
    };
    struct FacilityHolder {
        virtual ~FacilityHolder() = default;
    };
    template <class T>
    struct FacilityOf : FacilityHolder {
        template <class... A>
        explicit FacilityOf(A&&... a) : value(std::forward<A>(a)...) {}
        T value;
    };

    void runSystems(FramePhase phase);
    void runPhysicsBlock();
    void flushDestroys();
    void deliverAppNotifications();

    bool owner_ = false;
    bool running_ = true;
    bool inFrame_ = false;
    bool quitRequested_ = false;
    bool quitting_ = false;
    int targetFrameRate_ = -1;

    std::unique_ptr<Clock> clock_;
    std::unique_ptr<detail::World> world_;
    std::unique_ptr<detail::SceneSystem> scenes_;
    std::vector<std::shared_ptr<System>> systems_[kFramePhaseCount];
    int walkingSystems_ = 0;
    SystemId nextSystemId_ = 1;
    std::vector<std::pair<bool, bool>> appNotifications_;  // (is focus, value)
    std::unordered_map<std::type_index, FacilityHolder*> facilityIndex_;
    std::vector<std::unique_ptr<FacilityHolder>> facilities_;
};

template <class T>
T& Engine::facility() {
    auto it = facilityIndex_.find(std::type_index(typeid(T)));
    if (it != facilityIndex_.end()) return static_cast<FacilityOf<T>*>(it->second)->value;
    std::unique_ptr<FacilityOf<T>> made;
    if constexpr (std::is_constructible_v<T, Engine&>) {
        made = std::make_unique<FacilityOf<T>>(*this);
    } else {
        made = std::make_unique<FacilityOf<T>>();
    }
    T& value = made->value;
    facilityIndex_[std::type_index(typeid(T))] = made.get();
    facilities_.push_back(std::move(made));
    return value;
}

}  // namespace platform
