#pragma once
// A vat that rolls along the level's width and back, for ever.

#include "platform/object/Component.h"

namespace Kivo {

class VatCan : public platform::Behaviour {
public:
    static constexpr float EndX = 3.0f;
    static constexpr float LegSeconds = 2.0f;

    void onStart() override;
};

}  // namespace Kivo
