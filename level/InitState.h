#pragma once
// Sets the level up and hands over to play inside its own Enter, so the play state is current from the
// driver's first frame on.

#include "level/GameState.h"

namespace Kivo {

class InitState : public GameState {
public:
    void Enter() override;
    void Exit() override {}
    void Execute() override {}
};

}  // namespace Kivo
