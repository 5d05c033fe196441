#pragma once
// A run-time listener list for values content never wires (a scroll view's 2-vector position); the
// controls' wired events are WiredEvents. Listeners run in the order added, over a snapshot taken when the
// event is raised, so one may add or remove listeners; a throwing listener ends that raise.

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace platform::ui {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    // Returns the id that removes it.
    ListenerId addListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    // No-op for an unknown id.
    void removeListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    void raise(Args... args) const {
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) listener(args...);
    }

private:
    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
};

}  // namespace platform::ui
