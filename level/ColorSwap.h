#pragma once
// Recolours its picture for the coloured-enemies experiment; inert while that experiment is off.

#include "platform/math/Color.h"
#include "platform/object/Component.h"

namespace Kivo {

class ColorSwap : public platform::Behaviour {
public:
    void onCreate() override;

    // Editor-set.
    platform::Color color = platform::Color::white();
};

}  // namespace Kivo
