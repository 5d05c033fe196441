#pragma once
// Keyboard keys by their engine name. Content names them ("Space", "LeftShift") and the desktop back-end
// maps its scan codes onto them.

#include <optional>
#include <string_view>

namespace platform {

enum class KeyCode {
    None,
    Backspace,
    Tab,
    Return,
    Escape,
    Space,
    Delete,
    Alpha0,
    Alpha1,
    Alpha2,
    Alpha3,
    Alpha4,
    Alpha5,
    Alpha6,
    Alpha7,
    Alpha8,
    Alpha9,
    A,
    B,
    C,
    D,
    E,
    F,
    G,
    H,
    I,
    J,
    K,
    L,
    M,
    N,
    O,
    P,
    Q,
    R,
    S,
    T,
    U,
    V,
    W,
    X,
    Y,
    Z,
    UpArrow,
    DownArrow,
    LeftArrow,
    RightArrow,
    F1,
    F2,
    F3,
    F4,
    F5,
    F6,
    F7,
    F8,
    F9,
    F10,
    F11,
    F12,
    LeftShift,
    RightShift,
    LeftControl,
    RightControl,
    LeftAlt,
    RightAlt,
};

inline constexpr int kKeyCodeCount = static_cast<int>(KeyCode::RightAlt) + 1;

// "Space", "LeftShift", "A", "Alpha1", ...; "None" for anything out of range.
std::string_view keyCodeName(KeyCode key);
// The inverse of keyCodeName, exact case; nothing for an unknown name.
std::optional<KeyCode> keyCodeFromName(std::string_view name);

}  // namespace platform
