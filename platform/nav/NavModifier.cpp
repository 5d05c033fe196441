#include "platform/nav/NavModifier.h"

#include <algorithm>
#include <string>

#include "platform/log/Log.h"
#include "platform/nav/NavWorld.h"

namespace platform {

bool validNavArea(int area, const char* who) {
    if (area >= 0 && area < kNavAreaCount) return true;
    log::warning(std::string(who) + ": area " + std::to_string(area) + " is outside 0.." +
                 std::to_string(kNavAreaCount - 1) + "; kept the old one");
    return false;
}

void NavModifier::setArea(int area) {
    if (validNavArea(area, "NavModifier")) area_ = area;
}

bool NavModifier::affects(int agentTypeId) const {
    return std::ranges::any_of(affectedAgentTypes_,
                               [&](int t) { return t == kNavAllAgentTypes || t == agentTypeId; });
}

void NavModifier::onEnable() {
    if ((world_ = detail::NavWorld::current())) world_->setModifierEnabled(*this, true);
}

void NavModifier::onDisable() {
    if (world_) world_->setModifierEnabled(*this, false);
    world_ = nullptr;
}

}  // namespace platform
