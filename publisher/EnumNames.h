#pragma once
// Names of the enumerations that cross between the game and the publisher's SDK. Placements, remote keys
// and channels travel as member names; each enumeration declares its table once, with the engine's
// MEADOWRAID_ENUM beside it, and these two operations read that table both ways.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/assets/EnumNames.h"

namespace Zorva {

// The member's name; a value no member has gives its number in decimal, as the SDK has always seen it.
template <class E>
std::string EnumName(E value) {
    for (const auto& entry : meadowraidEnumNames(value)) {
        if (entry.value == value) return entry.name;
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member whose name is exactly `name` (case-sensitive); none for anything else, numbers included.
template <class E>
std::optional<E> EnumParse(std::string_view name) {
    for (const auto& entry : meadowraidEnumNames(E{})) {
        if (name == entry.name) return entry.value;
    }
    return std::nullopt;
}

}  // namespace Zorva
