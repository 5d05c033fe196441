#pragma once
// The exit popup: back (or the back key) returns to the game, exit quits it. No screen opens it.

#include "core/Popup.h"

namespace Kivo {

class UIExit : public Popup {
public:
    // Bound in the editor.
    void Back();
    void Exit();
    void OnBackButtonPressed() override;
};

}  // namespace Kivo
