/*
 * Marks its object as a carrier from creation to destruction, so disabling the component leaves
 * the mark.
 */
#include "platform/nav/NavObstacle.h"

#include "platform/nav/NavWorld.h"

namespace platform {

void NavObstacle::onCreate() {
    if ((world_ = detail::NavWorld::current())) world_->setCarrier(object(), false, true);
}

void NavObstacle::onDestroy() {
    if (world_) world_->setCarrier(object(), false, false);
    world_ = nullptr;
}

}  // namespace platform
