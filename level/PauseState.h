/*
 * Enter, Exit and Execute are empty, so this state adds no work.
 */
#pragma once
// Nothing runs.

#include "level/GameState.h"

namespace Kivo {

class PauseState : public GameState {
public:
    void Enter() override {}
    void Exit() override {}
    void Execute() override {}
};

}  // namespace Kivo
