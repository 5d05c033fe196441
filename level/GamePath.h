#pragma once
// A route drawn in the editor as offsets from a start: patrols of guards, gunmen and bosses, and the
// outlines of lakes.

#include <vector>

#include "platform/assets/EnumNames.h"
#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace platform {
class Transform;
}

namespace Kivo {

enum class GamePathType { One = 0, Loop = 1 };
MEADOWRAID_ENUM(GamePathType, {"One", GamePathType::One}, {"Loop", GamePathType::Loop})

class GamePath : public platform::Behaviour {
public:
    GamePathType Type() const { return editor_type; }
    const std::vector<platform::Vec3>& LocalPoints() const { return editor_points; }
    // The path object's own world position, then `owned`'s current world position plus each offset.
    std::vector<platform::Vec3> GetPathPoints(const platform::Transform& owned) const;

    // Editor-set.
    std::vector<platform::Vec3> editor_points;
    GamePathType editor_type = GamePathType::One;
    bool UsingLookAt = true;
};

}  // namespace Kivo
