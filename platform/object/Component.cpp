/*
 * Forwards component calls to the owning object and the running world, and keeps one process-wide
 * table of priorities by component type.
 */
#include "platform/object/Component.h"

#include <unordered_map>

#include "platform/object/Object.h"
#include "platform/object/World.h"

namespace platform {
namespace {

// Built on first use, so static initialisers in other source files can already call set().
std::unordered_map<std::type_index, int>& priorities() {
    static std::unordered_map<std::type_index, int> table;
    return table;
}

}  // namespace

Transform& Component::transform() const {
    return object_->transform();
}

void Behaviour::setEnabled(bool on) {
    if (auto* world = detail::World::current()) {
        world->setEnabled(*this, on);
    } else {
        // With no world running, only the flag changes and no hook runs.
        enabled_ = on;
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && object().activeInHierarchy();
}

void ExecutionOrder::set(std::type_index type, int priority) {
    priorities()[type] = priority;
}

int ExecutionOrder::of(std::type_index type) {
    auto it = priorities().find(type);
    return it == priorities().end() ? 0 : it->second;
}

}  // namespace platform
