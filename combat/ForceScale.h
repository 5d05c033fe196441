#pragma once
// How hard its carrier pushes a kickable prop: the prop's impulse is multiplied by Scale.

#include "platform/object/Component.h"

namespace Kivo {

class ForceScale : public platform::Behaviour {
public:
    // Editor-set.
    float Scale = 0.4f;
};

}  // namespace Kivo
