#pragma once
// Step-wise routines: C++20 coroutines run by a behaviour.
//
//     Routine Door::openSlowly(float seconds) {
//         co_await wait::seconds(seconds);
//         co_await swing();              // a nested body: runs inside this routine, then this one goes on
//         co_await wait::routine(other->startRoutine(...));
//     }
//     startRoutine(openSlowly(2.0f));    // or startRoutine("Open", [this] { return openSlowly(2.0f); })
//
// - Starting runs the body up to its first wait, inside the call; the engine resumes it in the frame's
//   routine phases. Several routines may run on one behaviour at once.
// - A routine ends when its body returns; it is stopped by Behaviour::stopRoutine / stopAllRoutines, and
//   by its object leaving the active hierarchy or its behaviour being destroyed, even if the object is
//   active again before the next frame. Disabling the behaviour does not stop it. A stopped routine is
//   never restarted.
// - A routine stopped while it runs (by itself, or by what it calls) goes on to its next wait, then ends.
// - An exception out of a step ends that routine and is logged; the frame goes on. A nested body's
//   exception comes out of the `co_await` that runs it.
//
// A Routine is the body, not yet running; a RoutineHandle names a started routine.

#include <coroutine>
#include <exception>
#include <memory>
#include <utility>

#include "platform/routine/Wait.h"

namespace platform {

class Routine;

namespace detail {

class RoutineScheduler;

class RoutinePromise {
public:
    Routine get_return_object() noexcept;
    // Lazy: a body runs only once it is started or awaited.
    std::suspend_always initial_suspend() const noexcept { return {}; }
    auto final_suspend() noexcept;
    void return_void() const noexcept {}
    void unhandled_exception() noexcept { exception = std::current_exception(); }

    // Only engine waits and nested bodies can be awaited, so nothing suspends a routine unscheduled.
    WaitAwaiter&& await_transform(WaitAwaiter&& wait) const noexcept { return std::move(wait); }
    Routine&& await_transform(Routine&& nested) const noexcept;

    RoutineRecord* record = nullptr;       // the started routine this body runs in
    std::coroutine_handle<> continuation;  // the body awaiting this one, when nested
    std::exception_ptr exception;
};

}  // namespace detail

class [[nodiscard]] Routine {
public:
    using promise_type = detail::RoutinePromise;

    Routine() = default;
    Routine(Routine&& other) noexcept : body_(std::exchange(other.body_, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        Routine(std::move(other)).swap(*this);
        return *this;
    }
    ~Routine() {
        if (body_) body_.destroy();
    }

    explicit operator bool() const { return static_cast<bool>(body_); }

    // `co_await sub()` inside another routine runs sub there: its waits are the routine's waits.
    auto operator co_await() && noexcept;

private:
    friend class detail::RoutinePromise;
    friend class detail::RoutineScheduler;

    explicit Routine(std::coroutine_handle<detail::RoutinePromise> body) : body_(body) {}
    void swap(Routine& other) noexcept { std::swap(body_, other.body_); }

    std::coroutine_handle<detail::RoutinePromise> body_;
};

// Copies name one started routine. Empty when the start was refused.
class RoutineHandle {
public:
    RoutineHandle() = default;

    explicit operator bool() const { return record_ != nullptr; }
    // Started and not yet ended: neither finished, stopped nor failed.
    bool isRunning() const;
    // Its body ran to the end.
    bool isFinished() const;

    bool operator==(const RoutineHandle&) const = default;

private:
    friend class Behaviour;
    friend class detail::RoutineScheduler;
    friend detail::WaitAwaiter wait::routine(const RoutineHandle& handle);

    explicit RoutineHandle(std::shared_ptr<detail::RoutineRecord> record) : record_(std::move(record)) {}

    std::shared_ptr<detail::RoutineRecord> record_;
};

// ---- definitions ----

namespace detail {

// A finished nested body hands control straight back to the body that awaited it.
struct RoutineFinal {
    bool await_ready() const noexcept { return false; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> body) const noexcept {
        std::coroutine_handle<> next = body.promise().continuation;
        return next ? next : std::noop_coroutine();
    }
    void await_resume() const noexcept {}
};

class NestedRoutine {
public:
    explicit NestedRoutine(std::coroutine_handle<RoutinePromise> body) : body_(body) {}
    bool await_ready() const noexcept { return !body_ || body_.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<RoutinePromise> parent) const noexcept {
        body_.promise().record = parent.promise().record;
        body_.promise().continuation = parent;
        return body_;
    }
    void await_resume() const {
        if (body_ && body_.promise().exception) std::rethrow_exception(body_.promise().exception);
    }

private:
    std::coroutine_handle<RoutinePromise> body_;  // owned by the Routine being awaited
};

inline Routine RoutinePromise::get_return_object() noexcept {
    return Routine(std::coroutine_handle<RoutinePromise>::from_promise(*this));
}

inline auto RoutinePromise::final_suspend() noexcept {
    return RoutineFinal{};
}

inline Routine&& RoutinePromise::await_transform(Routine&& nested) const noexcept {
    return std::move(nested);
}

}  // namespace detail

inline auto Routine::operator co_await() && noexcept {
    return detail::NestedRoutine(body_);
}

}  // namespace platform
