#pragma once
// The shops' reward for a watched advertisement, shown as flying coins: every coin under the group
// bursts out, then flies to the balance one after another, and the balance counts up on the way. Only
// the last coin's landing reports, so the reward is credited once, however the flight is cut short by
// a closing screen (the coins' tweens run on while the screen waits in the navigator's pool).

#include <functional>

namespace platform {
class Object;
class Transform;
namespace ui {
class Text;
}
}  // namespace platform

namespace Kivo {

struct CoinReward {
    static constexpr float kBurstSeconds = 0.4f;
    // How far the coins burst, in reference screen units.
    static constexpr float kBurstUnits = 100.0f;
    static constexpr float kFlyDelay = 0.7f;
    static constexpr float kFlyStagger = 0.1f;
    static constexpr float kFlySeconds = 0.5f;
    static constexpr float kCounterDelay = 1.2f;

    // `counter` shows start .. start + amount while the coins fly; `landed` runs when the last one lands.
    static void Fly(platform::Object& coins, const platform::Transform& target, platform::ui::Text* counter,
                    int start, int amount, std::function<void()> landed);
};

}  // namespace Kivo
