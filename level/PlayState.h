#pragma once
// The level runs: music on entry (again on every revive), the level's per-frame work each frame.

#include "level/GameState.h"

namespace Kivo {

class PlayState : public GameState {
public:
    void Enter() override;
    void Exit() override {}
    void Execute() override;
};

}  // namespace Kivo
