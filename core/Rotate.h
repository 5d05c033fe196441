#pragma once
// Spins its object at a steady speed about its local axes, on the smoothed frame time.

#include "platform/math/Vec3.h"
#include "platform/object/Object.h"

namespace Kivo {

class Rotate : public platform::Behaviour {
public:
    // Editor-set: degrees per second about x, y and z.
    platform::Vec3 speed;
    bool normal = false;  // kept for content; the spin does not read it

    void onFrame() override;
};

}  // namespace Kivo
