#pragma once
// A rotated rectangle of carve: centred on the shape, its width the world scale x and its depth the world
// scale y (the object lies flat in the editor), turned by the shape's yaw. Its centre must lie within 0.5
// of the ground.

#include "level/BaseCarve.h"

namespace Kivo {

class RectangleCarve : public BaseCarve {
public:
    bool Contains(platform::Vec3 position) const override;
};

}  // namespace Kivo
