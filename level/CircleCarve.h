#pragma once
// A round carve shape: its world position is the centre and its world scale x the radius.

#include "level/BaseCarve.h"

namespace Kivo {

class CircleCarve : public BaseCarve {
public:
    // Within the radius on the ground plane, whatever the height.
    bool Contains(platform::Vec3 position) const override;
};

}  // namespace Kivo
