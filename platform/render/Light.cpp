/*
 * Lists a light with the current RenderWorld on enable and takes it off on disable, and describes
 * its enum names and fields to the type registry. With no current world both calls do nothing, and
 * a light enabled at that time is not added later by this code.
 */
#include "platform/render/Light.h"

#include "platform/assets/FieldCodec.h"
#include "platform/render/RenderWorld.h"

namespace platform {

void Light::onEnable() {
    if (RenderWorld* world = RenderWorld::current()) world->add(*this);
}

void Light::onDisable() {
    if (RenderWorld* world = RenderWorld::current()) world->remove(*this);
}

MEADOWRAID_ENUM(LightType, {"Directional", LightType::Directional}, {"Point", LightType::Point},
                {"Spot", LightType::Spot})
MEADOWRAID_ENUM(LightShadows, {"None", LightShadows::None}, {"Hard", LightShadows::Hard},
                {"Soft", LightShadows::Soft})

MEADOWRAID_TYPE(Light, "Light") {
    type.field("type", &Light::type);
    type.field("color", &Light::color);
    type.field("intensity", &Light::intensity);
    type.field("range", &Light::range);
    type.field("spotAngle", &Light::spotAngle);
    type.field("shadows", &Light::shadows);
}

}  // namespace platform
