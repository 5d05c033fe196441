#include "platform/render/Light.h"

#include "platform/render/RenderWorld.h"

namespace platform {

void Light::onEnable() {
    if (RenderWorld* world = RenderWorld::current()) world->add(*this);
}

void Light::onDisable() {
    if (RenderWorld* world = RenderWorld::current()) world->remove(*this);
}

}  // namespace platform
