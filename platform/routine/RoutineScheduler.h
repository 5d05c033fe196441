#pragma once
// Engine-internal: the per-engine routine runner (an Engine facility). It owns the wait lists and runs
// the two routine phases; the routines themselves belong to their behaviours (Behaviour::routines_), which
// end them synchronously when they leave the active hierarchy or are destroyed. Game code goes through
// Behaviour::startRoutine and the waits instead.

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/routine/Routine.h"

namespace platform {

class Behaviour;
class Clock;
class Engine;

namespace detail {

struct RoutineRecord : std::enable_shared_from_this<RoutineRecord> {
    enum class State { Running, Finished, Stopped, Failed };

    Behaviour* owner = nullptr;       // set while running; the owner ends its routines before it goes
    std::optional<std::string> name;  // only named routines can be stopped by name
    std::function<Routine()> body;    // keeps a lambda's captures alive for as long as its frame
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost body, where the next step resumes
    State state = State::Running;
    bool stepping = false;  // on the call stack: its frame is freed when the step returns
    WaitRequest wait;
    std::vector<std::weak_ptr<RoutineRecord>> waiters;  // routines waiting for this one to finish
    RoutineScheduler* scheduler = nullptr;
};

class RoutineScheduler {
public:
    explicit RoutineScheduler(Engine& engine);
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Refused with an error (an empty handle) without a running engine or on an inactive object.
    static RoutineHandle start(Behaviour& owner, std::optional<std::string> name,
                               std::function<Routine()> body, Routine routine);
    // Ends the routine without finishing it; waiters on it stay suspended.
    static void stop(RoutineRecord& record);
    // Called by a wait as the routine suspends on it.
    void suspend(RoutineRecord& record, std::coroutine_handle<> leaf, WaitRequest wait);

private:
    void runRoutinesPhase();
    void runEndOfFramePhase();
    void step(const std::shared_ptr<RoutineRecord>& record);
    void finish(RoutineRecord& record);
    void wake(const std::shared_ptr<RoutineRecord>& waiter);
    bool isOver(const WaitRequest& wait) const;
    static void detach(RoutineRecord& record);
    static void freeFrame(RoutineRecord& record);

    Clock& clock_;
    std::vector<std::shared_ptr<RoutineRecord>> waiting_;     // for the next Routines phase
    std::vector<std::shared_ptr<RoutineRecord>> endOfFrame_;  // for the next EndOfFrame phase
    std::vector<std::shared_ptr<RoutineRecord>> phase_;       // the Routines phase under way
    bool inRoutinesPhase_ = false;
};

}  // namespace detail
}  // namespace platform
