// The navigation components as content and copies see them: their editor-set fields, by name. Content
// writes fields past the setters, so each component checks them again when it is created.

#include <string>

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/nav/NavAgent.h"
#include "platform/nav/NavLink.h"
#include "platform/nav/NavModifier.h"
#include "platform/nav/NavModifierVolume.h"
#include "platform/nav/NavObstacle.h"
#include "platform/nav/NavSourceMesh.h"
#include "platform/nav/NavSurface.h"

namespace platform::detail {

// The fields are private to keep the setters' checks in front of game code; registration reaches them here.
struct NavFields {
    // The private member is named here, where NavFields has access. The constant it becomes is an
    // ordinary pointer to member, so the registrations at the end of the file can use it without
    // access of their own. A new private field needs an entry here before it can be registered.
    static constexpr auto surfaceSettings = &NavSurface::settings_;
    static constexpr auto agentType = &NavAgent::agentTypeId_;
    static constexpr auto agentSpeed = &NavAgent::speed_;
    static constexpr auto agentAcceleration = &NavAgent::acceleration_;
    static constexpr auto agentAngularSpeed = &NavAgent::angularSpeed_;
    static constexpr auto agentRadius = &NavAgent::radius_;
    static constexpr auto agentHeight = &NavAgent::height_;
    static constexpr auto agentStoppingDistance = &NavAgent::stoppingDistance_;
    static constexpr auto agentAutoBraking = &NavAgent::autoBraking_;
    static constexpr auto agentPriority = &NavAgent::avoidancePriority_;
    static constexpr auto agentAvoidance = &NavAgent::avoidance_;
    static constexpr auto agentAreaMask = &NavAgent::areaMask_;
    static constexpr auto modifierOverrideArea = &NavModifier::overrideArea_;
    static constexpr auto modifierArea = &NavModifier::area_;
    static constexpr auto modifierIgnore = &NavModifier::ignoreFromBuild_;
    static constexpr auto modifierAgents = &NavModifier::affectedAgentTypes_;
    static constexpr auto volumeCenter = &NavModifierVolume::center_;
    static constexpr auto volumeSize = &NavModifierVolume::size_;
    static constexpr auto volumeArea = &NavModifierVolume::area_;
    static constexpr auto volumeAgents = &NavModifierVolume::affectedAgentTypes_;
    static constexpr auto linkStart = &NavLink::start_;
    static constexpr auto linkEnd = &NavLink::end_;
    static constexpr auto linkBidirectional = &NavLink::bidirectional_;
    static constexpr auto linkArea = &NavLink::area_;
    static constexpr auto linkAgentType = &NavLink::agentTypeId_;
};

}  // namespace platform::detail

namespace platform {

// Accepts 0 to 15 while kNavAreaCount is 16; -1 and 16 are both refused. It only reports, so a
// caller must drop the value itself when this returns false. The range matters beyond the setters:
// NavWorld::routeLinks shifts a mask by a link's area, and a shift by a negative count or by 32
// and more is undefined. The text in who starts the warning and must not be null.
bool validNavArea(int area, const char* who) {
    if (area >= 0 && area < kNavAreaCount) return true;
    // The upper bound in the message is computed from the count, so it reads 0..15 now and follows
    // if areas are added.
    log::warning(std::string(who) + ": area " + std::to_string(area) + " is outside 0.." +
                 std::to_string(kNavAreaCount - 1) + "; refused");
    return false;
}

}  // namespace platform

using platform::detail::NavFields;

// These fields are public, so they are named directly and need no entry in NavFields. The string
// is the name content uses for the field: a member can be renamed freely, but changing its string
// breaks content that still uses the old one.
MEADOWRAID_TYPE(platform::NavAgentType, "NavAgentType") {
    type.field("id", &platform::NavAgentType::id);
    type.field("radius", &platform::NavAgentType::radius);
    type.field("height", &platform::NavAgentType::height);
    type.field("maxClimb", &platform::NavAgentType::maxClimb);
    type.field("maxSlope", &platform::NavAgentType::maxSlope);
}

// A plain value type registered on its own, because NavSurface exposes its settings as one field
// rather than one by one. A new setting is added here, not under NavSurface.
MEADOWRAID_TYPE(platform::NavSurfaceSettings, "NavSurfaceSettings") {
    type.field("agentType", &platform::NavSurfaceSettings::agentType);
    type.field("voxelSize", &platform::NavSurfaceSettings::voxelSize);
    type.field("voxelHeight", &platform::NavSurfaceSettings::voxelHeight);
    type.field("tileSize", &platform::NavSurfaceSettings::tileSize);
    type.field("layerMask", &platform::NavSurfaceSettings::layerMask);
    type.field("defaultArea", &platform::NavSurfaceSettings::defaultArea);
    type.field("collectScope", &platform::NavSurfaceSettings::collectScope);
    type.field("ignoreAgents", &platform::NavSurfaceSettings::ignoreAgents);
    type.field("ignoreObstacles", &platform::NavSurfaceSettings::ignoreObstacles);
    type.field("minRegionArea", &platform::NavSurfaceSettings::minRegionArea);
}

MEADOWRAID_TYPE(platform::NavSurface, "NavSurface") {
    // One field carries the whole settings value; the names inside it come from the
    // NavSurfaceSettings registration above.
    type.field("settings", NavFields::surfaceSettings);
}

MEADOWRAID_TYPE(platform::NavAgent, "NavAgent") {
    type.field("agentTypeId", NavFields::agentType);
    type.field("speed", NavFields::agentSpeed);
    type.field("acceleration", NavFields::agentAcceleration);
    type.field("angularSpeed", NavFields::agentAngularSpeed);
    type.field("radius", NavFields::agentRadius);
    type.field("height", NavFields::agentHeight);
    type.field("stoppingDistance", NavFields::agentStoppingDistance);
    type.field("autoBraking", NavFields::agentAutoBraking);
    type.field("avoidancePriority", NavFields::agentPriority);
    // The registered name differs from the member, which is avoidance_. Content has to say
    // obstacleAvoidance.
    type.field("obstacleAvoidance", NavFields::agentAvoidance);
    // One bit per area, with bit 0 for walkable ground. NavWorld::fillFilter hands only the low 16
    // bits to Detour, so higher bits have no effect on a filter.
    type.field("areaMask", NavFields::agentAreaMask);
}

MEADOWRAID_TYPE(platform::NavModifier, "NavModifier") {
    type.field("overrideArea", NavFields::modifierOverrideArea);
    type.field("area", NavFields::modifierArea);
    type.field("ignoreFromBuild", NavFields::modifierIgnore);
    // kNavAllAgentTypes, which is -1, stands for every agent type among these ids, so no real
    // agent type should use -1 as its id.
    type.field("affectedAgentTypes", NavFields::modifierAgents);
}

MEADOWRAID_TYPE(platform::NavModifierVolume, "NavModifierVolume") {
    type.field("center", NavFields::volumeCenter);
    type.field("size", NavFields::volumeSize);
    type.field("area", NavFields::volumeArea);
    type.field("affectedAgentTypes", NavFields::volumeAgents);
}

MEADOWRAID_TYPE(platform::NavLink, "NavLink") {
    // Registered as startPoint and endPoint, after the public getters, while the members are
    // start_ and end_.
    type.field("startPoint", NavFields::linkStart);
    type.field("endPoint", NavFields::linkEnd);
    type.field("bidirectional", NavFields::linkBidirectional);
    type.field("area", NavFields::linkArea);
    // NavWorld::routeLinks compares this id for equality, so a link serves exactly one agent type.
    type.field("agentTypeId", NavFields::linkAgentType);
}

// The empty body still registers the type under its name; there is simply no field for content to
// set.
MEADOWRAID_TYPE(platform::NavObstacle, "NavObstacle") {}

// Its triangles are set at run time, so a copy starts empty.
MEADOWRAID_TYPE(platform::NavSourceMesh, "NavSourceMesh") {}
