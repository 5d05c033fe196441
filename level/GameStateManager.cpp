/*
 * Switches between states it does not own and runs the current one; null is accepted and leaves no
 * state.
 */
#include "level/GameStateManager.h"

namespace Kivo {

bool GameStateManager::ChangeState(GameState* nextState) {
    if (nextState == currentState) return false;
    if (currentState) currentState->Exit();
    // Must precede Enter: a change made inside Enter then exits this state properly, and its
    // choice is not overwritten when the outer call resumes.
    currentState = nextState;
    if (nextState) nextState->Enter();
    return true;
}

void GameStateManager::Execute() {
    if (currentState) currentState->Execute();
}

}  // namespace Kivo
