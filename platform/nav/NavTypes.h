#pragma once
// Plain navigation values shared by the surface, the agents and the queries. The components' editor-set
// fields are registered for content and copies in NavTypes.cpp.
//
// Areas: 0 is walkable ground and 1 is "not walkable" (geometry that blocks but carries nobody); every other
// area is walkable at its own cost. Agents and queries filter by an area mask, one bit per area. Detour keeps
// a polygon's filter flags in 16 bits, so there are 16 areas.

#include <cstdint>
#include <limits>
#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/math/Vec3.h"

namespace platform {

inline constexpr int kNavAreaWalkable = 0;
inline constexpr int kNavAreaNotWalkable = 1;
inline constexpr int kNavAreaJump = 2;
inline constexpr int kNavAreaCount = 16;
inline constexpr std::uint32_t kNavAllAreas = 0xFFFFFFFFu;

// Every agent type, for a modifier's affected types.
inline constexpr int kNavAllAgentTypes = -1;

// Checks an area id for a setter; logs and returns false for one outside 0..kNavAreaCount-1.
bool validNavArea(int area, const char* who);

// The shape of the agents a surface is built for.
struct NavAgentType {
    int id = 0;
    float radius = 0.05f;
    float height = 0.3f;
    float maxClimb = 0.05f;
    float maxSlope = 30.0f;  // degrees
};

enum class NavPathStatus {
    Complete,  // ends on the requested point (or its place on the mesh)
    Partial,   // ends as close as the mesh allows
    Invalid,   // no start or no end on the mesh
};

// A corner path. Reusable: every query clears it first.
struct NavPath {
    NavPathStatus status = NavPathStatus::Invalid;
    std::vector<Vec3> corners;

    void clear() {
        status = NavPathStatus::Invalid;
        corners.clear();
    }
};

// The answer of a nearest-point search.
struct NavHit {
    bool hit = false;
    Vec3 position;
    float distance = std::numeric_limits<float>::infinity();
    int area = kNavAreaWalkable;
};

// How carefully an agent steers around its neighbours. None also stops it being pushed apart from them.
enum class NavAvoidance { None, Low, Medium, Good, High };
MEADOWRAID_ENUM(NavAvoidance, {"None", NavAvoidance::None}, {"Low", NavAvoidance::Low},
                {"Medium", NavAvoidance::Medium}, {"Good", NavAvoidance::Good}, {"High", NavAvoidance::High})

}  // namespace platform
