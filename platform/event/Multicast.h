#pragma once
// A multicast event: an ordered list of handlers, raised in subscription order.
//
// - add appends, duplicates included; remove drops the last handler equal to the given one (see Handler
//   for what "equal" means) and is a no-op when there is none.
// - raise runs over the list as it was at the call: handlers added or removed meanwhile (by a handler, or
//   by a nested raise of the same event) count from the next raise on.
// - A handler whose bound target has been destroyed is skipped and dropped from the list.
// - raise catches nothing: a throwing handler ends the raise, and the exception goes to the raiser.
//
// Static events outlive scenes, so a behaviour either removes its handlers on disable or destroy, or holds
// the Subscription that subscribe returns.

#include <algorithm>
#include <memory>
#include <vector>

#include "platform/event/Handler.h"
#include "platform/event/Subscription.h"

namespace platform {

namespace detail {
// Said once per dropped handler, and only in debug builds: a destroyed listener is usually a missed
// unsubscribe, which release builds tolerate silently.
void noteExpiredHandler();
void noteEmptyHandler();
}  // namespace detail

template <class... Args>
class Multicast {
public:
    using HandlerType = Handler<Args...>;

    Multicast() = default;
    Multicast(const Multicast&) = delete;
    Multicast& operator=(const Multicast&) = delete;

    // An empty handler is refused with a warning.
    void add(HandlerType handler);
    void remove(const HandlerType& handler);
    // add, and a token that removes this very handler when it goes.
    [[nodiscard]] Subscription subscribe(HandlerType handler);

    void raise(detail::EventParam<Args>... args);

    // No live handler: the "has subscribers" test.
    bool empty() const { return count() == 0; }
    // Live handlers, duplicates counted.
    int count() const;
    // The very handler (not just an equal one) is in the list.
    bool containsInstance(const HandlerType& handler) const;
    void clear();

private:
    using List = std::vector<HandlerType>;

    // Shared with the Subscriptions (weakly) so a token can outlive a per-instance event. The list is
    // copied on write only while a raise holds it as its snapshot.
    struct Core {
        std::shared_ptr<List> handlers = std::make_shared<List>();

        List& writable() {
            if (handlers.use_count() > 1) handlers = std::make_shared<List>(*handlers);
            return *handlers;
        }
        void removeInstance(const HandlerType& handler) {
            List& list = writable();
            auto it = std::find_if(list.rbegin(), list.rend(),
                                   [&](const HandlerType& h) { return h.isSameInstance(handler); });
            if (it != list.rend()) list.erase(std::next(it).base());
        }
    };

    Core& core() {
        if (!core_) core_ = std::make_shared<Core>();
        return *core_;
    }

    std::shared_ptr<Core> core_;
};

// ---- template definitions ----

template <class... Args>
void Multicast<Args...>::add(HandlerType handler) {
    if (!handler) {
        detail::noteEmptyHandler();
        return;
    }
    core().writable().push_back(std::move(handler));
}

template <class... Args>
void Multicast<Args...>::remove(const HandlerType& handler) {
    if (!core_ || !handler) return;
    const List& list = *core_->handlers;
    auto it = std::find(list.rbegin(), list.rend(), handler);
    if (it == list.rend()) return;
    auto index = std::distance(list.begin(), std::next(it).base());
    List& writable = core_->writable();
    writable.erase(writable.begin() + index);
}

template <class... Args>
Subscription Multicast<Args...>::subscribe(HandlerType handler) {
    if (!handler) {
        detail::noteEmptyHandler();
        return {};
    }
    core().writable().push_back(handler);
    std::weak_ptr<Core> weak = core_;
    return Subscription([weak, handler = std::move(handler)] {
        if (auto core = weak.lock()) core->removeInstance(handler);
    });
}

template <class... Args>
void Multicast<Args...>::raise(detail::EventParam<Args>... args) {
    if (!core_) return;
    // Holding the core too keeps the list alive if a handler destroys the object that owns this event.
    std::shared_ptr<Core> core = core_;
    std::shared_ptr<const List> snapshot = core->handlers;
    for (const HandlerType& handler : *snapshot) {
        if (handler.isExpired()) {
            core->removeInstance(handler);
            detail::noteExpiredHandler();
            continue;
        }
        handler(args...);
    }
}

template <class... Args>
int Multicast<Args...>::count() const {
    if (!core_) return 0;
    const List& list = *core_->handlers;
    return static_cast<int>(
        std::count_if(list.begin(), list.end(), [](const HandlerType& h) { return !h.isExpired(); }));
}

template <class... Args>
bool Multicast<Args...>::containsInstance(const HandlerType& handler) const {
    if (!core_) return false;
    const List& list = *core_->handlers;
    return std::any_of(list.begin(), list.end(),
                       [&](const HandlerType& h) { return h.isSameInstance(handler); });
}

template <class... Args>
void Multicast<Args...>::clear() {
    if (core_) core_->handlers = std::make_shared<List>();
}

}  // namespace platform
