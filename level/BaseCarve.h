#pragma once
// A shape that removes the grass it covers once, when the level is created. Subclasses say which ground
// points the shape covers.

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace Kivo {

class BaseCarve : public platform::Behaviour {
public:
    virtual bool Contains(platform::Vec3 position) const = 0;

    bool DisableAfterCarve() const { return disableAfterCarve; }

    // Editor-set: the shape's object goes inactive after the creation-time cut.
    bool disableAfterCarve = true;
};

}  // namespace Kivo
