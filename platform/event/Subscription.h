#pragma once
// A scoped subscription: removes its handler from the event when it is reset or goes out of scope, so a
// behaviour that keeps one as a member cannot leave a handler behind on a static event. It removes the very
// handler it added, and does nothing once that event is gone.

#include <functional>

namespace platform {

class Subscription {
public:
    Subscription() = default;
    ~Subscription() { reset(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the handler now; later calls do nothing.
    void reset();
    // Still holds a handler to remove.
    bool isActive() const { return static_cast<bool>(remove_); }

private:
    template <class... Args>
    friend class Multicast;
    explicit Subscription(std::function<void()> remove) : remove_(std::move(remove)) {}

    std::function<void()> remove_;
};

}  // namespace platform
