/*
 * Holds a table of handler chains, indexed by event type, and a queue of pending events. onCreate
 * has to fill the table before anything subscribes, since SlotOf refuses every index while it is
 * empty. Annouce does not check the type; one outside the table is reported only when onFrame
 * takes it off the queue.
 */
#include "core/EventManager.h"

#include <string>
#include <utility>

#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"

namespace Kivo {

void EventManager::onCreate() {
    actions.reserve(kEventTypeCount);
    for (int i = 0; i < kEventTypeCount; ++i) actions.emplace_back();
}

EventManager::Slot* EventManager::SlotOf(EventType type, std::string_view operation) {
    const auto index = static_cast<std::int64_t>(type);
    if (index < 0 || index >= static_cast<std::int64_t>(actions.size())) {
        platform::log::error("EventManager." + std::string(operation) + ": no event type " +
                             std::to_string(index));
        return nullptr;
    }
    return &actions[static_cast<std::size_t>(index)];
}

void EventManager::Subscribe(EventType type, const Handler& handler) {
    Slot* slot = SlotOf(type, "Subscribe");
    if (!slot) return;
    if (!*slot) {
        *slot = std::make_unique<platform::Multicast<platform::Any>>();
    } else if ((*slot)->containsInstance(handler)) {
        return;
    }
    (*slot)->add(handler);
}

void EventManager::Unsubscribe(EventType type, const Handler& handler) {
    Slot* slot = SlotOf(type, "Unsubscribe");
    if (!slot || !*slot) return;
    (*slot)->remove(handler);
    // Back to null, the same state as before the first Subscribe, so the next one makes a new
    // chain.
    if ((*slot)->empty()) slot->reset();
}

void EventManager::Annouce(EventType type, platform::Any data) {
    events.push_back(Event{type, std::move(data)});
}

void EventManager::onFrame() {
    if (events.empty()) return;
    // Taken off the queue before the raise, so an event announced by a handler lines up behind the
    // waiting ones.
    Event event = std::move(events.front());
    events.pop_front();
    Slot* slot = SlotOf(event.type, "deliver");
    if (!slot || !*slot) return;
    // A handler that unsubscribes the last handler frees the chain while it is raised; a raise runs on
    // its own snapshot and survives that.
    (*slot)->raise(event.data);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::EventManager, "EventManager") {}
