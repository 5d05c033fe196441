#pragma once
// Books the win and leads to the reward screen. Final for the load of the gameplay scene.

#include "level/GameState.h"

namespace Kivo {

class WinState : public GameState {
public:
    void Enter() override;
};

}  // namespace Kivo
