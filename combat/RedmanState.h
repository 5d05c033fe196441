#pragma once
// A state of a guard's own machine, left empty: the guards run their states inside RedMan itself.

namespace Kivo {

class RedmanState {
public:
    void OnEnter() {}
    void OnExit() {}
    void CheckForNextState() {}
};

}  // namespace Kivo
