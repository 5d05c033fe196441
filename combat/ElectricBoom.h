#pragma once
// The electric cannon's blast: its sparks (one child per direction) run out from the centre over a few
// seconds and go out where they stop.

#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"

namespace Kivo {

class ElectricBoom : public platform::Behaviour {
public:
    void onStart() override;

    // Editor-set.
    float radius = 3.0f;
    float time = 2.0f;
    std::vector<platform::Vec3> directions;  // one per child, in child order
};

}  // namespace Kivo
