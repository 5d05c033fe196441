#pragma once
// The kinds of profile-wide notification on the event bus, one handler slot each. Most are never
// announced; CoinAmountChanged is the one the screens live on.

#include <cstdint>

namespace Kivo {

enum class EventType : std::int32_t {
    IapPurchased = 0,
    ProfileReloaded = 1,
    CharacterSkinChanged = 2,
    ThemeChanged = 3,
    CoinAmountChanged = 4,
    KeyAmountChanged = 5,
    LevelComplete = 6,
    RestartLevel = 7,
    VipChanged = 8,
    ConfigsLoaded = 9,
    AvaibleItem = 10,
    NewItem = 11,
    LevelPregressChanged = 12,
    ShowBackgroundGameplay = 13,
    BuyCharacter = 14,
};

inline constexpr int kEventTypeCount = 15;

}  // namespace Kivo
