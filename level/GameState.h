#pragma once
// One state of the level's flow machine. The states hold no data: they reach the level through
// Gameplay::Instance.

namespace Kivo {

class GameState {
public:
    virtual ~GameState() = default;
    virtual void Enter() {}
    virtual void Exit() {}
    virtual void Execute() {}
};

}  // namespace Kivo
