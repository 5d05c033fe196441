#pragma once
// Which services an SDK event goes to; a value may name both.

#include <cstdint>
#include <string>

namespace Zorva {

enum class ZorvaLogType : std::int32_t {
    GameStats = 1,     // the game-analytics service
    Attribution = 64,  // the install-attribution service
};

constexpr ZorvaLogType operator|(ZorvaLogType a, ZorvaLogType b) {
    return static_cast<ZorvaLogType>(static_cast<std::int32_t>(a) | static_cast<std::int32_t>(b));
}

constexpr bool HasFlag(ZorvaLogType value, ZorvaLogType flag) {
    return (static_cast<std::int32_t>(value) & static_cast<std::int32_t>(flag)) != 0;
}

// "GameStats", "Attribution" or "GameStats, Attribution"; any other bits as the number.
std::string ZorvaLogTypeName(ZorvaLogType value);

}  // namespace Zorva
