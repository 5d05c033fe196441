#pragma once
// Holds the current state of the level's flow. A change may nest: a state's Enter may change the state
// again, and the inner change wins.

#include "level/GameState.h"

namespace Kivo {

class GameStateManager {
public:
    // False, doing nothing, when `nextState` is already current. Otherwise the current state's Exit, the
    // new one becomes current, then its Enter.
    bool ChangeState(GameState* nextState);
    // The current state's per-frame work.
    void Execute();

    GameState* CurrentState() const { return currentState; }

private:
    GameState* currentState = nullptr;
};

}  // namespace Kivo
