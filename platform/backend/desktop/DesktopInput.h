#pragma once
// The window's input as the engine's: the mouse is pointer 0 (and, through the input snapshot, touch 0),
// its left, right and middle buttons are pointer buttons 0, 1 and 2, and keys are the engine's key codes by
// the key's label in the player's keyboard layout (so the U and N shortcuts follow the printed keys).
// Escape is the back key. Positions become pixels from the window's bottom left.

#include <optional>

#include "platform/input/KeyCode.h"

union SDL_Event;

namespace platform::desktop {

class DesktopWindow;

// The engine's key for an SDL key code; nothing for keys the game has no name for.
std::optional<KeyCode> keyCodeOf(int sdlKey);
// The pointer button for an SDL mouse button; nothing for the extra buttons.
std::optional<int> pointerButtonOf(int sdlButton);

// Feeds one window event to the input snapshot; events that are not input are ignored.
void feedInput(const SDL_Event& event, const DesktopWindow& window);

}  // namespace platform::desktop
