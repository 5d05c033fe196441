#pragma once
// Names of the enumerations that cross between the game and the publisher's SDK. Placements, remote keys
// and channels travel as member names, so each enumeration carries a table (EnumTable<E>) from member to
// name; these two operations read it both ways.

#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zorva {

// Specialised beside each enumeration: `static constexpr std::array<std::pair<E, std::string_view>, N>
// entries`, in declaration order.
template <class E>
struct EnumTable;

// The member's name; a value no member has gives its number in decimal, as the SDK has always seen it.
template <class E>
std::string EnumName(E value) {
    for (const auto& [member, name] : EnumTable<E>::entries) {
        if (member == value) return std::string(name);
    }
    return std::to_string(static_cast<std::underlying_type_t<E>>(value));
}

// The member whose name is exactly `name` (case-sensitive); none for anything else, numbers included.
template <class E>
std::optional<E> EnumParse(std::string_view name) {
    for (const auto& [member, memberName] : EnumTable<E>::entries) {
        if (memberName == name) return member;
    }
    return std::nullopt;
}

}  // namespace Zorva
