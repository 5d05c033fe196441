#pragma once
// A link across a wall that agents walk through by themselves: the navigation joins its two ends.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class NavLink;
class Transform;
}  // namespace platform

namespace Kivo {

class Teleport : public platform::Behaviour {
public:
    // The link runs between the two ends as they stand.
    void onCreate() override;

    platform::Vec3 StartPos() const;
    platform::Vec3 EndPos() const;

    // Editor-set.
    platform::Ref<platform::Transform> start;
    platform::Ref<platform::Transform> end;
    platform::Ref<platform::NavLink> meshLink;
};

}  // namespace Kivo
