/*
 * Looks up the navigation agent on its own object once, at creation, and registers the colour as
 * the field content can set.
 */
#include "level/AgentDebug.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"

namespace Kivo {

void AgentDebug::onCreate() {
    agent = platform::Ref<platform::NavAgent>(getComponent<platform::NavAgent>());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::AgentDebug, "AgentDebug") {
    type.field("GizmosColor", &Kivo::AgentDebug::GizmosColor);
}
