#pragma once
// Over an obstacle that breaks: its pieces, inactive until it breaks, take the whole obstacle's colours.

#include "platform/object/Component.h"

namespace Kivo {

class ShatterFixColor : public platform::Behaviour {
public:
    void onStart() override;
};

}  // namespace Kivo
