#pragma once
// A developer's button that gives the player 10000 coins per tap. Sits on the button it binds.

#include "platform/object/Object.h"

namespace Kivo {

class AddCoinButton : public platform::Behaviour {
public:
    static constexpr int kCoins = 10000;

    void onStart() override;
};

}  // namespace Kivo
