#pragma once
// What a routine can wait for: `co_await wait::seconds(0.5f);`. Every wait ends in one of the frame's two
// routine phases: the Routines phase (after tweens advance) or, for endOfFrame, the EndOfFrame phase.
// Waits are only valid inside a Routine (anything else does not compile).

#include <concepts>
#include <coroutine>
#include <functional>
#include <memory>
#include <utility>

namespace platform {

class RoutineHandle;

namespace detail {

class RoutinePromise;
struct RoutineRecord;

struct WaitRequest {
    enum class Kind { GameTime, RealTime, NextFrame, EndOfFrame, Condition, Routine, Ready };
    Kind kind = Kind::Ready;
    double until = 0.0;                     // GameTime, RealTime: the clock reading that ends it
    int frame = 0;                          // NextFrame: the frame of the call
    std::function<bool()> over;             // Condition
    std::shared_ptr<RoutineRecord> target;  // Routine
};

class [[nodiscard]] WaitAwaiter {
public:
    explicit WaitAwaiter(WaitRequest request) : request_(std::move(request)) {}
    bool await_ready() const;
    void await_suspend(std::coroutine_handle<RoutinePromise> routine);
    void await_resume() const noexcept {}

private:
    WaitRequest request_;
};

}  // namespace detail

// Anything that reports whether it is still going, such as a tween handle.
template <class T>
concept Activity = requires(T& activity) {
    { activity.isActive() } -> std::convertible_to<bool>;
};

namespace wait {

// Game time: resumes at the first Routines phase whose game time is at least the time of the call plus t;
// a wait made inside a Routines phase is first checked in the next one. A negative t counts as 0; NaN
// too, with a warning.
detail::WaitAwaiter seconds(float t);
// The same on real time, which the time scale does not touch.
detail::WaitAwaiter realSeconds(float t);
// The next frame's Routines phase, never that of the frame of the call.
detail::WaitAwaiter nextFrame();
// The EndOfFrame phase: this frame's when called before it, else the next frame's.
detail::WaitAwaiter endOfFrame();
// Until that routine runs to its end: at once if it already has, else in the Routines phase in which it
// ends (or the next one, when it ends elsewhere). A stopped or failed routine never ends, so the waiter
// stays suspended until its own owner stops it. An empty handle (a start that was refused) waits one frame.
detail::WaitAwaiter routine(const RoutineHandle& handle);
// Until the activity is no longer active (a tween completed or was killed): at once if it already is not,
// else at the first Routines phase that finds it over.
template <Activity A>
detail::WaitAwaiter tween(A activity) {
    detail::WaitRequest request;
    request.kind = detail::WaitRequest::Kind::Condition;
    request.over = [activity]() mutable { return !static_cast<bool>(activity.isActive()); };
    return detail::WaitAwaiter(std::move(request));
}

}  // namespace wait
}  // namespace platform
