#pragma once
// The game's publish/subscribe bus for profile-wide notifications. Announcing only queues; the bus
// delivers at most one queued event per frame, oldest first, to the handlers of that event's type, so a
// burst of N announcements takes N frames. An event whose type has no handler when its turn comes is
// dropped, also for handlers that subscribe later.
//
// Handlers take one boxed payload (every announcer passes none). Listeners subscribe when enabled and
// unsubscribe when disabled, each time with a handler made afresh by platform::bind(this, &X::Method):
// - Subscribe ignores only the very same handler object already registered; a handler made anew for the
//   same target and method is added again.
// - Unsubscribe removes one equal handler (same target, same method), the last one added.
// A handler whose target has been destroyed is skipped.

#include <deque>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "core/EventType.h"
#include "core/Singleton.h"
#include "platform/event/Any.h"
#include "platform/event/Handler.h"
#include "platform/event/Multicast.h"

namespace Kivo {

class EventManager : public Singleton<EventManager> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.EventManager";

    using Handler = platform::Handler<platform::Any>;

    struct Event {
        EventType type;
        platform::Any data;  // empty: no payload
    };

    // A type outside the table is refused with an error line.
    void Subscribe(EventType type, const Handler& handler);
    void Unsubscribe(EventType type, const Handler& handler);
    // Never calls a handler directly.
    void Annouce(EventType type, platform::Any data);

    void onCreate() override;
    void onFrame() override;

private:
    using Slot = std::unique_ptr<platform::Multicast<platform::Any>>;

    // Null (with an error line) for a type outside the table.
    Slot* SlotOf(EventType type, std::string_view operation);

    std::vector<Slot> actions;  // one per EventType value, in value order; null while it has no handler
    std::deque<Event> events;
};

}  // namespace Kivo
