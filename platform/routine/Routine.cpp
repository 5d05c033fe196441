/*
 * Lets a behaviour start and stop coroutines, with RoutineScheduler doing the work and handles
 * reporting the state. The start overloads differ in what they pass on: a name or none, and either
 * a ready body or a function that makes one. Stopping by name or stopping all goes through
 * routines_, the behaviour's own list of records.
 */
#include "platform/routine/Routine.h"

#include <string>
#include <utility>

#include "platform/log/Log.h"
#include "platform/object/Component.h"
#include "platform/object/World.h"
#include "platform/routine/RoutineScheduler.h"

namespace platform {

using detail::RoutineRecord;
using detail::RoutineScheduler;

bool RoutineHandle::isRunning() const {
    // An empty handle answers false here and in isFinished, so callers need not test it first.
    return record_ && record_->state == RoutineRecord::State::Running;
}

bool RoutineHandle::isFinished() const {
    return record_ && record_->state == RoutineRecord::State::Finished;
}

RoutineHandle Behaviour::startRoutine(Routine routine) {
    return RoutineScheduler::start(*this, std::nullopt, nullptr, std::move(routine));
}

RoutineHandle Behaviour::startRoutine(std::function<Routine()> body) {
    return RoutineScheduler::start(*this, std::nullopt, std::move(body), Routine());
}

RoutineHandle Behaviour::startRoutine(std::string name, Routine routine) {
    return RoutineScheduler::start(*this, std::move(name), nullptr, std::move(routine));
}

RoutineHandle Behaviour::startRoutine(std::string name, std::function<Routine()> body) {
    return RoutineScheduler::start(*this, std::move(name), std::move(body), Routine());
}

void Behaviour::stopRoutine(const RoutineHandle& routine) {
    RoutineRecord* record = routine.record_.get();
    // Comes before the owner check, so stopping a routine that has already ended is silent, even
    // when it ran on another behaviour.
    if (!record || record->state != RoutineRecord::State::Running) return;
    if (record->owner != this) {
        log::warning("stopRoutine: " + detail::typeName(typeid(*this)) +
                     " can stop only its own routines; that one runs on another behaviour");
        return;
    }
    RoutineScheduler::stop(*record);
}

void Behaviour::stopRoutine(std::string_view name) {
    // A copy: each stop takes the routine off the list.
    std::vector<std::shared_ptr<RoutineRecord>> running = routines_;
    // Names need not be unique: each match is stopped. The copied pointers also keep a record
    // alive while stop works on it.
    for (const auto& record : running) {
        if (record->name == name) RoutineScheduler::stop(*record);
    }
}

void Behaviour::stopAllRoutines() {
    if (routines_.empty()) return;
    // Copied for the same reason as in stopRoutine by name: stopping shortens routines_ during the
    // loop.
    std::vector<std::shared_ptr<RoutineRecord>> running = routines_;
    for (const auto& record : running) RoutineScheduler::stop(*record);
}

}  // namespace platform
