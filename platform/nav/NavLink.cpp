/*
 * Registers a link with the navigation world that is current when it is enabled, and withdraws it
 * from that same world on disable, even if another has become current.
 */
#include "platform/nav/NavLink.h"

#include "platform/nav/NavModifier.h"
#include "platform/nav/NavWorld.h"

namespace platform {

void NavLink::setArea(int area) {
    if (validNavArea(area, "NavLink")) area_ = area;
}

void NavLink::onEnable() {
    // Content writes the area past the setter.
    if (!validNavArea(area_, "NavLink")) area_ = kNavAreaWalkable;
    if ((world_ = detail::NavWorld::current())) world_->setLinkEnabled(*this, true);
}

void NavLink::onDisable() {
    if (world_) world_->setLinkEnabled(*this, false);
    world_ = nullptr;
}

}  // namespace platform
