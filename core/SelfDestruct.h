#pragma once
// Removes its object a set number of game seconds after its first frame; 0 keeps it.

#include "platform/object/Object.h"

namespace Kivo {

class SelfDestruct : public platform::Behaviour {
public:
    // Editor-set.
    float selfdestruct_in = 4.0f;

    void onStart() override;
};

}  // namespace Kivo
