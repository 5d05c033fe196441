/*
 * Builds a world-space route from the stored offsets, computed anew at each call so that it
 * follows where the transforms are now.
 */
#include "level/GamePath.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

std::vector<platform::Vec3> GamePath::GetPathPoints(const platform::Transform& owned) const {
    std::vector<platform::Vec3> points;
    points.reserve(editor_points.size() + 1);
    points.push_back(transform().position());
    // Offsets count from the owner, not from the previous point or the path object: with the owner
    // at x = 5, offsets 1 and 3 give 6 and 8. With no offsets the result is the path's own
    // position alone.
    const platform::Vec3 origin = owned.position();
    for (const platform::Vec3& offset : editor_points) points.push_back(origin + offset);
    return points;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GamePath, "GamePath") {
    type.field("editor_points", &Kivo::GamePath::editor_points);
    type.field("editor_type", &Kivo::GamePath::editor_type);
    type.field("UsingLookAt", &Kivo::GamePath::UsingLookAt);
}
