/*
 * Converts between KeyCode values and their text names through one table, read by index in one
 * direction and searched in the other.
 */
#include "platform/input/KeyCode.h"

#include <array>

namespace platform {
namespace {

// The position is the key, so entries follow the enumerators' order: Alpha0 has value 7 and reads
// kNames[7]. Leaving a name out still compiles, but shifts the later names and leaves an empty one
// at the end.
constexpr std::array<std::string_view, kKeyCodeCount> kNames = {
    "None",    "Backspace", "Tab",       "Return",    "Escape",     "Space",       "Delete",
    "Alpha0",  "Alpha1",    "Alpha2",    "Alpha3",    "Alpha4",     "Alpha5",      "Alpha6",
    "Alpha7",  "Alpha8",    "Alpha9",    "A",         "B",          "C",           "D",
    "E",       "F",         "G",         "H",         "I",          "J",           "K",
    "L",       "M",         "N",         "O",         "P",          "Q",           "R",
    "S",       "T",         "U",         "V",         "W",          "X",           "Y",
    "Z",       "UpArrow",   "DownArrow", "LeftArrow", "RightArrow", "F1",          "F2",
    "F3",      "F4",        "F5",        "F6",        "F7",         "F8",          "F9",
    "F10",     "F11",       "F12",       "LeftShift", "RightShift", "LeftControl", "RightControl",
    "LeftAlt", "RightAlt",
};

}  // namespace

std::string_view keyCodeName(KeyCode key) {
    int index = static_cast<int>(key);
    return index >= 0 && index < kKeyCodeCount ? kNames[static_cast<std::size_t>(index)] : kNames[0];
}

std::optional<KeyCode> keyCodeFromName(std::string_view name) {
    // Searches in enumerator order. "None" is a known name and gives KeyCode::None, so callers
    // must tell that from nullopt.
    for (int i = 0; i < kKeyCodeCount; ++i) {
        if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<KeyCode>(i);
    }
    return std::nullopt;
}

}  // namespace platform
