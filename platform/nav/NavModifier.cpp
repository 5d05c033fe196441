/*
 * Keeps a modifier's area valid, answers which agent types it covers, and registers it with the
 * world found at enable time, remembered so that onDisable withdraws it there.
 */
#include "platform/nav/NavModifier.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavWorld.h"

namespace platform {

void NavModifier::setArea(int area) {
    if (validNavArea(area, "NavModifier")) area_ = area;
}

// An empty list affects no agent type; matching everything needs kNavAllAgentTypes in it.
bool NavModifier::affects(int agentTypeId) const {
    return std::ranges::any_of(affectedAgentTypes_,
                               [&](int t) { return t == kNavAllAgentTypes || t == agentTypeId; });
}

void NavModifier::onEnable() {
    // Content writes the area past the setter.
    if (!validNavArea(area_, "NavModifier")) area_ = kNavAreaWalkable;
    if ((world_ = detail::NavWorld::current())) world_->setModifierEnabled(*this, true);
}

void NavModifier::onDisable() {
    if (world_) world_->setModifierEnabled(*this, false);
    world_ = nullptr;
}

}  // namespace platform
