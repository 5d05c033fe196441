/*
 * Checks the translation of SDL key codes and mouse buttons into the engine's own numbers, with an
 * empty result for those that have no counterpart.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/backend/desktop/DesktopInput.h"

namespace platform::desktop {
namespace {

TEST(KeyMap, SdlKeysBecomeTheEngineKeyCodes) {
    const std::pair<SDL_Keycode, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_n, KeyCode::N},         {SDLK_u, KeyCode::U},
        {SDLK_z, KeyCode::Z},           {SDLK_0, KeyCode::Alpha0},    {SDLK_9, KeyCode::Alpha9},
        {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_SPACE, KeyCode::Space}, {SDLK_LSHIFT, KeyCode::LeftShift},
        {SDLK_RALT, KeyCode::RightAlt}, {SDLK_F12, KeyCode::F12},     {SDLK_UP, KeyCode::UpArrow},
    };
    // All pairs share this one assertion, so the key's name is printed to tell which failed.
    for (const auto& [sdl, key] : cases) EXPECT_EQ(keyCodeOf(sdl), key) << SDL_GetKeyName(sdl);
    EXPECT_FALSE(keyCodeOf(SDLK_CAPSLOCK));
    EXPECT_FALSE(keyCodeOf(SDLK_KP_5));
}

TEST(KeyMap, LeftRightAndMiddleArePointerButtonsZeroToTwo) {
    EXPECT_EQ(pointerButtonOf(SDL_BUTTON_LEFT), 0);
    // SDL numbers the middle button 2 and the right one 3, so subtracting one would swap them.
    EXPECT_EQ(pointerButtonOf(SDL_BUTTON_RIGHT), 1);
    EXPECT_EQ(pointerButtonOf(SDL_BUTTON_MIDDLE), 2);
    EXPECT_FALSE(pointerButtonOf(SDL_BUTTON_X1));
}

}  // namespace
}  // namespace platform::desktop
