/*
 * Runs the frame loop: runFrame advances the clock, then alternates calls into the world and scene
 * system with the systems registered for each phase. The clock, world and scene system live until
 * the destructor, while shutdown empties the world and frees the systems and facilities earlier.
 * inFrame_ refuses nested frames and turns a shutdown made inside one into quitRequested_, which
 * the end of that frame acts on.
 */
#include "platform/engine/Engine.h"

#include <exception>

#include "platform/log/Log.h"
#include "platform/object/World.h"
#include "platform/prefs/PrefStore.h"
#include "platform/scene/SceneSystem.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

Engine* g_engine = nullptr;

// Indexed by the numeric value of FramePhase, so the order must match the enum; a missing entry
// would leave a null name at the end.
constexpr const char* kPhaseNames[kFramePhaseCount] = {
    "Input",           "MainThreadQueue", "SceneLoads", "Start",      "PhysicsStep", "PhysicsSimulate",
    "PhysicsContacts", "UiEvents",        "Frame",      "Tweens",     "Routines",    "Navigation",
    "Animation",       "LateFrame",       "Render",     "EndOfFrame", "Captures",
};

// Rethrows the exception being handled to find its type, so call it only from inside a catch
// block; with none active, the throw would end the program.
std::string exceptionText() {
    try {
        throw;
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Physics steps read the fixed step as their frame time, however the block is left.
class FixedStepScope {
public:
    explicit FixedStepScope(Clock& clock) : clock_(clock) { clock_.setInFixedStep(true); }
    ~FixedStepScope() { clock_.setInFixedStep(false); }
    FixedStepScope(const FixedStepScope&) = delete;
    FixedStepScope& operator=(const FixedStepScope&) = delete;

private:
    Clock& clock_;
};

}  // namespace

const char* framePhaseName(FramePhase phase) {
    return kPhaseNames[static_cast<int>(phase)];
}

Engine::Engine() {
    if (g_engine) {
        log::error("Engine: another engine is already running; this one stays inert");
        // With running_ and owner_ both false, runFrame and shutdown return before they reach the
        // clock and world, which stay null here.
        running_ = false;
        return;
    }
    g_engine = this;
    owner_ = true;
    clock_ = std::make_unique<Clock>();
    world_ = std::make_unique<detail::World>();
    scenes_ = std::make_unique<detail::SceneSystem>(*world_, *clock_);
}

Engine::~Engine() {
    if (!owner_) return;
    shutdown();
    // Frees facilities made after an earlier shutdown, while the world and clock still exist.
    facilities_.clear();
    facilityIndex_.clear();
    // Goes before the world and clock, since it was built on references to both.
    scenes_.reset();
    world_.reset();
    clock_.reset();
    g_engine = nullptr;
}

Engine* Engine::current() {
    return g_engine;
}

void Engine::runFrame(double realDelta) {
    if (!running_) return;
    if (inFrame_) {
        log::error("Engine::runFrame: a frame cannot run inside a frame");
        return;
    }
    inFrame_ = true;
    clock_->beginFrame(realDelta);

    runSystems(FramePhase::Input);
    deliverAppNotifications();

    MainThread::drain();
    runSystems(FramePhase::MainThreadQueue);

    scenes_->completePending();
    runSystems(FramePhase::SceneLoads);

    world_->runFrameStartPhase();
    runSystems(FramePhase::Start);

    runPhysicsBlock();

    runSystems(FramePhase::UiEvents);
    world_->runFrameHooks();
    runSystems(FramePhase::Frame);
    runSystems(FramePhase::Tweens);
    runSystems(FramePhase::Routines);
    runSystems(FramePhase::Navigation);
    runSystems(FramePhase::Animation);
    world_->runLateFrameHooks();
    runSystems(FramePhase::LateFrame);
    flushDestroys();

    runSystems(FramePhase::Render);
    runSystems(FramePhase::EndOfFrame);
    // After the end-of-frame routines, whichever facility was made first: a capture they ask for is
    // this frame's.
    runSystems(FramePhase::Captures);
    flushDestroys();

    // Cleared first, or shutdown would take this for a call inside the frame and only request the
    // quit again.
    inFrame_ = false;
    if (quitRequested_) shutdown();
}

void Engine::runPhysicsBlock() {
    while (clock_->takeFixedStep()) {
        FixedStepScope scope(*clock_);
        world_->runStartPhase();
        world_->runPhysicsStepHooks();
        runSystems(FramePhase::PhysicsStep);
        // What the step's hooks made (a bullet from a gun) starts before the simulation can report a
        // contact of it.
        world_->runStartPhase();
        runSystems(FramePhase::PhysicsSimulate);
        runSystems(FramePhase::PhysicsContacts);
        flushDestroys();
    }
}

void Engine::flushDestroys() {
    world_->flushDestroys(clock_->time());
}

void Engine::shutdown() {
    if (!owner_ || !running_) return;
    if (inFrame_) {
        quitRequested_ = true;
        return;
    }
    // Set before the quit hooks run, so a hook that calls shutdown again returns at the guard
    // above. Preferences are saved after those hooks, to keep what they write.
    running_ = false;
    world_->sendApplicationQuit();
    PrefStore::save();
    quitting_ = true;
    world_->destroyEverything();
    for (auto& list : systems_) list.clear();
    // Newest first: a facility may use an older one while it winds down.
    while (!facilities_.empty()) facilities_.pop_back();
    facilityIndex_.clear();
}

Engine::SystemId Engine::addSystem(FramePhase phase, std::string name, Callback fn) {
    SystemId id = nextSystemId_++;
    systems_[static_cast<int>(phase)].push_back(
        std::make_shared<System>(System{id, std::move(name), std::move(fn)}));
    return id;
}

void Engine::removeSystem(SystemId id) {
    for (auto& list : systems_) {
        for (auto& system : list) {
            if (system->id == id) system->removed = true;
        }
        // During a walk entries are only marked, since erasing would shift the indexes in use;
        // runSystems skips marked entries and erases them later.
        if (walkingSystems_ == 0) std::erase_if(list, [](const auto& s) { return s->removed; });
    }
}

void Engine::runSystems(FramePhase phase) {
    auto& list = systems_[static_cast<int>(phase)];
    ++walkingSystems_;
    // By index, holding each entry: a system may add or remove systems while it runs.
    for (std::size_t i = 0; i < list.size(); ++i) {
        std::shared_ptr<System> system = list[i];
        if (system->removed || !system->fn) continue;
        try {
            system->fn();
        } catch (...) {
            log::exception("system '" + system->name + "' (" + framePhaseName(phase) +
                           ") threw: " + exceptionText());
        }
    }
    if (--walkingSystems_ == 0) std::erase_if(list, [](const auto& s) { return s->removed; });
}

void Engine::postFocusChange(bool focused) {
    appNotifications_.push_back({true, focused});
}
void Engine::postPauseChange(bool paused) {
    appNotifications_.push_back({false, paused});
}

void Engine::deliverAppNotifications() {
    // Taken as a batch, so a change posted by a hook below waits for the next frame.
    auto batch = std::move(appNotifications_);
    appNotifications_.clear();
    for (auto [isFocus, value] : batch) {
        if (isFocus) {
            world_->sendApplicationFocus(value);
        } else {
            world_->sendApplicationPause(value);
        }
        // Phones kill a paused or backgrounded game without a quit, so preferences are flushed here.
        bool leaving = isFocus ? !value : value;
        // {true, false} is lost focus and {false, true} a pause, and both save; {false, false}, a
        // resume, does not.
        if (leaving) PrefStore::save();
    }
}

}  // namespace platform
