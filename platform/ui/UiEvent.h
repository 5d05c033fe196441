#pragma once
// A control's event (a button's click, a toggle's or slider's change). Two kinds of listener: the ones
// content wires to the control, which run first and stay for good, and the ones game code adds at run
// time, which removeAllListeners() takes away again. Listeners run over a snapshot taken when the event
// fires, so one may add or remove listeners; a throwing listener ends that firing.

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

    // Run-time listeners, called in the order added. Returns the id that removes it.
    ListenerId addListener(Listener listener) {
        ListenerId id = nextId_++;
        runtime_.push_back({id, std::move(listener)});
        return id;
    }
    // No-op for an unknown id.
    void removeListener(ListenerId id) {
        std::erase_if(runtime_, [id](const Entry& e) { return e.id == id; });
    }
    // Run-time listeners only: the wired ones stay.
    void removeAllListeners() { runtime_.clear(); }
    // removeAllListeners, then this one.
    ListenerId replaceListeners(Listener listener) {
        removeAllListeners();
        return addListener(std::move(listener));
    }
    int listenerCount() const { return static_cast<int>(runtime_.size()); }

    // Content bindings (the template loader adds these); they run before the run-time listeners.
    void addWiredListener(Listener listener) { wired_.push_back(std::move(listener)); }
    int wiredListenerCount() const { return static_cast<int>(wired_.size()); }

    void invoke(Args... args) const {
        std::vector<Listener> snapshot = wired_;
        snapshot.reserve(wired_.size() + runtime_.size());
        for (const Entry& e : runtime_) snapshot.push_back(e.listener);
        for (const Listener& listener : snapshot) {
            if (listener) listener(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        Listener listener;
    };
    std::vector<Listener> wired_;
    std::vector<Entry> runtime_;
    ListenerId nextId_ = 1;
};

}  // namespace platform::ui
