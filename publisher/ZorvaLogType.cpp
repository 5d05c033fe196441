/*
 * Turns service flags into readable text.
 */
#include "publisher/ZorvaLogType.h"

namespace Zorva {

std::string ZorvaLogTypeName(ZorvaLogType value) {
    constexpr auto kKnown = static_cast<std::int32_t>(ZorvaLogType::GameStats | ZorvaLogType::Attribution);
    const auto bits = static_cast<std::int32_t>(value);
    // The known bits are 1 | 64 = 65. A value of 3 carries the unknown bit 2, so it prints as "3".
    if (bits == 0 || (bits & ~kKnown) != 0) return std::to_string(bits);
    std::string name;
    if (HasFlag(value, ZorvaLogType::GameStats)) name = "GameStats";
    if (HasFlag(value, ZorvaLogType::Attribution)) name += name.empty() ? "Attribution" : ", Attribution";
    return name;
}

}  // namespace Zorva
