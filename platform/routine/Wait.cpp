/*
 * Turns the wait functions into requests and passes them to the scheduler when a routine awaits
 * them. The clock-based functions take their reading at the call, not at the co_await.
 * await_ready() can skip the suspension altogether; otherwise await_suspend() moves the request
 * into the routine's record.
 */
#include "platform/routine/Wait.h"

#include <algorithm>
#include <cmath>

#include "platform/log/Log.h"
#include "platform/routine/RoutineScheduler.h"
#include "platform/time/Clock.h"

namespace platform {
namespace {

// A delay of -2 becomes 0. std::max would give 0 for NaN as well, so the test serves the warning.
double delayFrom(const char* wait, float t) {
    if (std::isnan(t)) {
        log::warning(std::string("wait::") + wait + ": the delay is not a number; waiting as for 0 s");
        return 0.0;
    }
    return std::max(0.0, static_cast<double>(t));
}

detail::WaitRequest request(detail::WaitRequest::Kind kind) {
    detail::WaitRequest r;
    r.kind = kind;
    return r;
}

}  // namespace

namespace detail {

bool WaitAwaiter::await_ready() const {
    switch (request_.kind) {
        case WaitRequest::Kind::Condition:
            return request_.over();
        case WaitRequest::Kind::Routine:
            return request_.target->state == RoutineRecord::State::Finished;
        default:
            return false;
    }
}

// Returns void, so control goes back to the step() that resumed the routine. The request is moved
// out, so an awaiter serves one co_await.
void WaitAwaiter::await_suspend(std::coroutine_handle<RoutinePromise> routine) {
    RoutineRecord& record = *routine.promise().record;
    record.scheduler->suspend(record, routine, std::move(request_));
}

}  // namespace detail

namespace wait {

detail::WaitAwaiter seconds(float t) {
    detail::WaitRequest r = request(detail::WaitRequest::Kind::GameTime);
    const Clock* clock = Clock::current();
    // At game time 12.0, seconds(0.5) gives until = 12.5.
    r.until = (clock ? clock->time() : 0.0) + delayFrom("seconds", t);
    return detail::WaitAwaiter(std::move(r));
}

detail::WaitAwaiter realSeconds(float t) {
    detail::WaitRequest r = request(detail::WaitRequest::Kind::RealTime);
    const Clock* clock = Clock::current();
    r.until = (clock ? clock->realTime() : 0.0) + delayFrom("realSeconds", t);
    return detail::WaitAwaiter(std::move(r));
}

detail::WaitAwaiter nextFrame() {
    detail::WaitRequest r = request(detail::WaitRequest::Kind::NextFrame);
    const Clock* clock = Clock::current();
    // Called in frame 7, the wait is over once frameCount() reaches 8.
    r.frame = clock ? clock->frameCount() : 0;
    return detail::WaitAwaiter(std::move(r));
}

detail::WaitAwaiter endOfFrame() {
    return detail::WaitAwaiter(request(detail::WaitRequest::Kind::EndOfFrame));
}

detail::WaitAwaiter routine(const RoutineHandle& handle) {
    if (!handle.record_) return nextFrame();
    detail::WaitRequest r = request(detail::WaitRequest::Kind::Routine);
    // Sharing the record keeps its state readable after the target's owner has dropped it.
    r.target = handle.record_;
    return detail::WaitAwaiter(std::move(r));
}

}  // namespace wait
}  // namespace platform
