#pragma once
// Events wired in content (button clicks, trigger relays, path completions): a list of persistent bindings,
// each calling a named operation of a component in the same file or of a class's static instance, then the
// run-time listeners code added. Content writes the bindings as a list:
//
//     "onClick": [
//         { "object": "Panel/Chest1", "component": "ChestItemView", "operation": "Open" },
//         { "object": "", "component": "Counter", "operation": "Add", "argument": 5 },
//         { "instance": "GameplayScene", "operation": "Skip" }
//     ]
//
// "argument" is a constant (true/false, an integer, a number with a fraction, a string); without it the
// operation gets the event's own argument. A static-instance binding finds the instance when raised, so
// it reaches across scenes; a null instance (or a destroyed target) is skipped with a warning.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Clone.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {

struct WiredBinding {
    Ref<Component> target;  // unset for a static-instance binding
    const TypeInfo* type = nullptr;
    const OperationInfo* operation = nullptr;
    OperationArg constant;
    bool hasConstant = false;  // else the operation gets the event's own argument
    bool toStaticInstance = false;
};

class WiredEventBase {
public:
    const std::vector<WiredBinding>& bindings() const { return bindings_; }
    void setBindings(std::vector<WiredBinding> bindings) { bindings_ = std::move(bindings); }
    // Re-points targets inside a copied hierarchy at their copies.
    void remapBindings(const CloneMap& map);

protected:
    void raisePersistent(const OperationArg& own) const;

private:
    std::vector<WiredBinding> bindings_;
};

namespace detail {
template <class... Args>
constexpr ArgKind eventArgKind() {
    static_assert(sizeof...(Args) <= 1, "a wired event carries at most one argument");
    if constexpr (sizeof...(Args) == 0) {
        return ArgKind::None;
    } else {
        return argKindOf<Args...>();
    }
}
}  // namespace detail

template <class... Args>
class WiredEvent : public WiredEventBase {
public:
    // What a binding without a constant gets.
    static constexpr ArgKind kOwnArg = detail::eventArgKind<Args...>();

    using Listener = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    WiredEvent() = default;
    // Copies carry the persistent bindings only (as a copied object's content does); run-time listeners
    // stay with the event they were added to.
    WiredEvent(const WiredEvent& other) : WiredEventBase(other) {}
    WiredEvent& operator=(const WiredEvent& other) {
        WiredEventBase::operator=(other);
        return *this;
    }
    WiredEvent(WiredEvent&&) = default;
    WiredEvent& operator=(WiredEvent&&) = default;

    ListenerId addListener(Listener listener) {
        listeners_.emplace_back(++lastId_, std::move(listener));
        return lastId_;
    }
    void removeListener(ListenerId id) {
        std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
    }
    // Run-time listeners only; the persistent bindings stay.
    void removeAllListeners() { listeners_.clear(); }
    std::size_t listenerCount() const { return listeners_.size(); }

    // Persistent bindings first, then the listeners present at the call.
    void raise(Args... args) {
        raisePersistent(asArg(args...));
        const auto snapshot = listeners_;
        for (const auto& [id, listener] : snapshot) listener(args...);
    }

private:
    static OperationArg asArg(const Args&... args) {
        if constexpr (sizeof...(Args) == 0) {
            return {};
        } else {
            return OperationArg(args...);
        }
    }

    std::vector<std::pair<ListenerId, Listener>> listeners_;
    ListenerId lastId_ = 0;
};

namespace detail {
bool readWiredBindings(const Json& value, ArgKind own, std::vector<WiredBinding>& out, ContentReader& reader);
}

template <class... Args>
struct FieldCodec<WiredEvent<Args...>> {
    static constexpr FieldKind kind = FieldKind::WiredEvent;
    static bool read(const Json& value, WiredEvent<Args...>& out, ContentReader& reader) {
        std::vector<WiredBinding> bindings;
        if (!detail::readWiredBindings(value, WiredEvent<Args...>::kOwnArg, bindings, reader)) return false;
        out.setBindings(std::move(bindings));
        return true;
    }
    static void remap(WiredEvent<Args...>& event, const CloneMap& map) { event.remapBindings(map); }
};

}  // namespace platform
