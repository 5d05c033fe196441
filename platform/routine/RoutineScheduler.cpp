/*
 * Drives coroutine routines for behaviours, resuming them from two frame phases once their waits
 * are over. start() runs a routine up to its first wait; the wait calls suspend(), which files the
 * record in a list chosen by the kind of wait, and a phase later hands it to step(). When the
 * outermost body is done, finish() wakes the routines waiting for it. A routine may stop itself:
 * its frame stays until the step that is running it returns.
 */
#include "platform/routine/RoutineScheduler.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/World.h"
#include "platform/time/Clock.h"

namespace platform::detail {
namespace {

// An exception_ptr cannot be read directly, so it is rethrown to reach the type; error must not be
// null.
std::string exceptionText(const std::exception_ptr& error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

// Reads record.owner, so it has to run before detach() clears that pointer.
std::string describe(const RoutineRecord& record) {
    std::string text = record.name ? "routine '" + *record.name + "'" : std::string("a routine");
    return text + " of " + typeName(typeid(*record.owner)) + " on '" + record.owner->object().name() + "'";
}

}  // namespace

// A Clock must already be current, because the reference is bound here for good. The callbacks
// capture this, so the scheduler has to stay at one address.
RoutineScheduler::RoutineScheduler(Engine& engine) : clock_(*Clock::current()) {
    engine.addSystem(FramePhase::Routines, "routines", [this] { runRoutinesPhase(); });
    engine.addSystem(FramePhase::EndOfFrame, "end-of-frame routines", [this] { runEndOfFramePhase(); });
}

RoutineHandle RoutineScheduler::start(Behaviour& owner, std::optional<std::string> name,
                                      std::function<Routine()> body, Routine routine) {
    Engine* engine = Engine::current();
    if (!engine) {
        log::error("startRoutine: no engine is running; the routine was not started");
        return {};
    }
    // isCreated() is tested first, here and in the message, so object() is not called on an owner
    // that has not been created.
    if (!owner.isCreated() || !owner.object().activeInHierarchy()) {
        std::string where = owner.isCreated() ? " on '" + owner.object().name() + "'" : std::string();
        log::error("startRoutine: " + typeName(typeid(owner)) + where +
                   " is not on an active object; the routine was not started");
        return {};
    }
    auto record = std::make_shared<RoutineRecord>();
    record->owner = &owner;
    record->name = std::move(name);
    record->body = std::move(body);
    record->scheduler = &engine->facility<RoutineScheduler>();
    // The body is called from its place in the record: a coroutine lambda reads its captures
    // through the closure object, which must therefore live as long as the frame. Without a body,
    // the routine passed in is used.
    if (record->body) {
        try {
            routine = record->body();
        } catch (...) {
            log::exception("startRoutine: making " + describe(*record) +
                           " threw: " + exceptionText(std::current_exception()));
            return {};
        }
    }
    if (!routine) {
        log::warning("startRoutine: " + describe(*record) + " has no body; nothing was started");
        return {};
    }
    record->root = std::move(routine);
    // await_suspend() finds the record through the promise, so this must be set before the first
    // step.
    record->root.body_.promise().record = record.get();
    record->leaf = record->root.body_;
    // Listed before the first step, because that step may already finish or stop the routine, and
    // detach() has to find it here. The handle returned below can thus belong to a routine that
    // has ended.
    owner.routines_.push_back(record);
    record->scheduler->step(record);
    return RoutineHandle(record);
}

// Does nothing once the routine has ended. During its own step only the state and the owner's list
// change; step() frees the frame afterwards.
void RoutineScheduler::stop(RoutineRecord& record) {
    if (record.state != RoutineRecord::State::Running) return;
    // detach() drops the owner's reference, which may be the last one.
    std::shared_ptr<RoutineRecord> keep = record.shared_from_this();
    record.state = RoutineRecord::State::Stopped;
    detach(record);
    if (!record.stepping) freeFrame(record);
}

void RoutineScheduler::suspend(RoutineRecord& record, std::coroutine_handle<> leaf, WaitRequest wait) {
    // Stopped during this step: it suspends one last time and the step frees it.
    if (record.state != RoutineRecord::State::Running) return;
    record.leaf = leaf;
    record.wait = std::move(wait);
    std::shared_ptr<RoutineRecord> self = record.shared_from_this();
    switch (record.wait.kind) {
        case WaitRequest::Kind::Routine:
            // A target that was stopped or failed never wakes it: it waits for its own owner to stop it.
            if (record.wait.target->state == RoutineRecord::State::Running) {
                // The target holds its waiter weakly while the waiter's request holds the target
                // strongly, so the two form no ownership cycle.
                record.wait.target->waiters.push_back(self);
            }
            break;
        case WaitRequest::Kind::EndOfFrame:
            endOfFrame_.push_back(std::move(self));
            break;
        default:
            waiting_.push_back(std::move(self));
            break;
    }
}

void RoutineScheduler::runRoutinesPhase() {
    inRoutinesPhase_ = true;
    // Waits made during the phase go to waiting_ and are first checked next time; routines woken by one
    // that finishes here join this pass.
    phase_ = std::exchange(waiting_, {});
    // Goes by index and copies the pointer, because wake() can append to phase_ during a step and
    // so move its elements.
    for (std::size_t i = 0; i < phase_.size(); ++i) {
        std::shared_ptr<RoutineRecord> record = phase_[i];
        // stop() leaves records in the wait lists; stopped ones are dropped here.
        if (record->state != RoutineRecord::State::Running) continue;
        if (isOver(record->wait)) {
            step(record);
        } else {
            waiting_.push_back(std::move(record));
        }
    }
    phase_.clear();
    inRoutinesPhase_ = false;
}

void RoutineScheduler::runEndOfFramePhase() {
    // Taken out first, so a routine that waits for the end of the frame again is resumed in the
    // next such phase, not in this loop.
    std::vector<std::shared_ptr<RoutineRecord>> due = std::exchange(endOfFrame_, {});
    for (const auto& record : due) {
        if (record->state == RoutineRecord::State::Running) step(record);
    }
}

bool RoutineScheduler::isOver(const WaitRequest& wait) const {
    switch (wait.kind) {
        case WaitRequest::Kind::GameTime:
            return clock_.time() + Clock::kTimeLeeway >= wait.until;
        case WaitRequest::Kind::RealTime:
            return clock_.realTime() + Clock::kTimeLeeway >= wait.until;
        case WaitRequest::Kind::NextFrame:
            return clock_.frameCount() > wait.frame;
        case WaitRequest::Kind::Condition:
            return wait.over();
        case WaitRequest::Kind::Ready:
            return true;
        // These are not polled: endOfFrame_ holds the one kind, and wake() turns the other into
        // Ready.
        case WaitRequest::Kind::EndOfFrame:
        case WaitRequest::Kind::Routine:
            break;
    }
    return false;
}

void RoutineScheduler::step(const std::shared_ptr<RoutineRecord>& record) {
    std::shared_ptr<RoutineRecord> keep = record;
    // Cleared before the resume, since suspend() stores the next request during it.
    record->wait = {};
    record->stepping = true;
    record->leaf.resume();
    record->stepping = false;
    // Checked before done(): a routine stopped in its own step is already detached and must not
    // reach finish(), which would wake its waiters.
    if (record->state != RoutineRecord::State::Running) {
        freeFrame(*record);
    } else if (record->root.body_.done()) {
        finish(*record);
    }
}

void RoutineScheduler::finish(RoutineRecord& record) {
    // The reference points into the frame, so the error is logged before freeFrame().
    if (const std::exception_ptr& error = record.root.body_.promise().exception) {
        log::exception(describe(record) + " threw: " + exceptionText(error));
        record.state = RoutineRecord::State::Failed;
    } else {
        record.state = RoutineRecord::State::Finished;
    }
    detach(record);
    freeFrame(record);
    if (record.state != RoutineRecord::State::Finished) return;
    for (const auto& weak : std::exchange(record.waiters, {})) {
        if (std::shared_ptr<RoutineRecord> waiter = weak.lock()) wake(waiter);
    }
}

// Queues the waiter as Ready and does not resume it here, so a chain of waiting routines is
// stepped from the phase loop without nesting.
void RoutineScheduler::wake(const std::shared_ptr<RoutineRecord>& waiter) {
    if (waiter->state != RoutineRecord::State::Running) return;
    waiter->wait = {};  // Ready, and lets go of the finished target
    (inRoutinesPhase_ ? phase_ : waiting_).push_back(waiter);
}

void RoutineScheduler::detach(RoutineRecord& record) {
    if (Behaviour* owner = std::exchange(record.owner, nullptr)) {
        std::erase_if(owner->routines_, [&](const auto& r) { return r.get() == &record; });
    }
}

void RoutineScheduler::freeFrame(RoutineRecord& record) {
    record.leaf = {};
    record.wait = {};
    // The frame goes before the body it may point into; what its locals do on the way out may reach back
    // here, so both are moved out first.
    Routine frame = std::move(record.root);
    std::function<Routine()> body = std::exchange(record.body, nullptr);
    // Emptied explicitly: locals are destroyed in reverse order, so body would otherwise go before
    // frame.
    frame = Routine();
}

}  // namespace platform::detail
