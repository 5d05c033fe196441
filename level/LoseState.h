#pragma once
// Books the loss and, 1.5 s of real time later, opens the lose popup. Left only by a revive.

#include "level/GameState.h"

namespace Kivo {

class LoseState : public GameState {
public:
    void Enter() override;
    void OpenFreeReviveScene();

    // The popup the loss opens, from the revive switches and the chapter's revive count.
    static void OpenLosePopup();
};

}  // namespace Kivo
