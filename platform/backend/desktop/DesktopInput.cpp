/*
 * Translates SDL events into calls on the engine's input feed. feedInput() sorts them by type, and
 * the lookup functions turn SDL codes into the engine's; a code without a counterpart gives an
 * empty optional and its event is dropped. Mouse positions go through the window's pixel scale and
 * height as they are at that moment. Nothing is remembered between calls.
 */
#include "platform/backend/desktop/DesktopInput.h"

#include <SDL.h>

#include <array>
#include <utility>

#include "platform/backend/desktop/DesktopWindow.h"
#include "platform/input/Input.h"

namespace platform::desktop {
namespace {

// Holds keys that keyCodeOf() cannot compute from a run of letters or digits. The count is part of
// the type: one pair too many does not compile, while a count set too high adds zeroed pairs at
// the end, which would match key code 0.
constexpr std::array<std::pair<SDL_Keycode, KeyCode>, 27> kNamedKeys = {{
    {SDLK_BACKSPACE, KeyCode::Backspace},
    {SDLK_TAB, KeyCode::Tab},
    {SDLK_RETURN, KeyCode::Return},
    {SDLK_ESCAPE, KeyCode::Escape},
    {SDLK_SPACE, KeyCode::Space},
    {SDLK_DELETE, KeyCode::Delete},
    {SDLK_UP, KeyCode::UpArrow},
    {SDLK_DOWN, KeyCode::DownArrow},
    {SDLK_LEFT, KeyCode::LeftArrow},
    {SDLK_RIGHT, KeyCode::RightArrow},
    {SDLK_F1, KeyCode::F1},
    {SDLK_F2, KeyCode::F2},
    {SDLK_F3, KeyCode::F3},
    {SDLK_F4, KeyCode::F4},
    {SDLK_F5, KeyCode::F5},
    {SDLK_F6, KeyCode::F6},
    {SDLK_F7, KeyCode::F7},
    {SDLK_F8, KeyCode::F8},
    {SDLK_F9, KeyCode::F9},
    {SDLK_F10, KeyCode::F10},
    {SDLK_F11, KeyCode::F11},
    {SDLK_F12, KeyCode::F12},
    {SDLK_LSHIFT, KeyCode::LeftShift},
    {SDLK_RSHIFT, KeyCode::RightShift},
    {SDLK_LCTRL, KeyCode::LeftControl},
    {SDLK_RCTRL, KeyCode::RightControl},
    {SDLK_LALT, KeyCode::LeftAlt},
}};

// The half aims at the middle of the point. At scale 2 in a window 1200 pixels high, point (10,
// 20) becomes pixel (21, 1159).
Vec2 pixelsOf(const DesktopWindow& window, int x, int y) {
    // SDL counts window points from the top left; the engine counts pixels from the bottom left.
    return {(static_cast<float>(x) + 0.5f) * window.pixelScaleX(),
            static_cast<float>(window.pixelHeight()) - (static_cast<float>(y) + 0.5f) * window.pixelScaleY()};
}

}  // namespace

std::optional<KeyCode> keyCodeOf(int sdlKey) {
    // Works because both enumerations must run from A to Z without a gap: SDLK_c lies 2 past
    // SDLK_a and so gives A + 2. SDL reports the plain letter's code whether or not Shift is held.
    if (sdlKey >= SDLK_a && sdlKey <= SDLK_z)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (sdlKey - SDLK_a));
    if (sdlKey >= SDLK_0 && sdlKey <= SDLK_9)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (sdlKey - SDLK_0));
    if (sdlKey == SDLK_RALT) return KeyCode::RightAlt;
    for (const auto& [sdl, key] : kNamedKeys) {
        if (sdl == sdlKey) return key;
    }
    return std::nullopt;
}

std::optional<int> pointerButtonOf(int sdlButton) {
    // SDL numbers the middle button before the right one, the engine the other way round, so
    // subtracting one would swap them.
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return std::nullopt;
    }
}

void feedInput(const SDL_Event& event, const DesktopWindow& window) {
    switch (event.type) {
        case SDL_MOUSEMOTION:
            Input::feedPointerPosition(pixelsOf(window, event.motion.x, event.motion.y));
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            // An extra button feeds nothing at all, not even its position.
            if (auto button = pointerButtonOf(event.button.button)) {
                // The press happens where the button went down, even if no motion was reported first.
                Input::feedPointerPosition(pixelsOf(window, event.button.x, event.button.y));
                Input::feedPointerButton(*button, event.type == SDL_MOUSEBUTTONDOWN);
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Held keys repeat as further key-down events; the game sees one press.
            if (event.key.repeat) break;
            if (auto key = keyCodeOf(event.key.keysym.sym)) Input::feedKey(*key, event.type == SDL_KEYDOWN);
            break;
        default:
            break;
    }
}

}  // namespace platform::desktop
