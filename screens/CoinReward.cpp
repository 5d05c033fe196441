/*
 * Starts one tween sequence per coin and one delayed counter, then returns at once while they run.
 * The counter changes nothing but text; the balance itself is left to the landed callback.
 */
#include "screens/CoinReward.h"

#include <cmath>
#include <string>

#include "core/SoundManager.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace Kivo {

void CoinReward::Fly(platform::Object& coins, const platform::Transform& target, platform::ui::Text* counter,
                     int start, int amount, std::function<void()> landed) {
    const platform::Vec3 to = target.position();
    const int count = coins.transform().childCount();
    // The moves use world positions, so the burst distance is scaled by the group: at a world
    // scale of 0.01, 100 units become 1.
    const float spread = kBurstUnits * coins.transform().lossyScale().x;
    for (int k = 0; k < count; ++k) {
        platform::Transform& coin = *coins.transform().child(k);
        coin.setLocalPosition(platform::Vec3::zero());
        coin.object().setActive(true);
        // Normalizing puts each coin on the rim of the burst circle, in a random direction,
        // instead of somewhere inside it.
        const platform::Vec2 out = platform::Random::insideUnitCircle().normalized() * spread;
        const platform::Ref<platform::Transform> flying = platform::refTo(&coin);
        const bool last = k + 1 == count;
        // Coin k lands after 0.4 + 0.7 + 0.1 * k + 0.5 seconds: with ten coins the first lands at
        // 1.6 and the last at 2.5.
        platform::tween::sequence()
            .append(platform::tween::move(flying, coin.position() + platform::Vec3(out.x, out.y, 0.0f),
                                          kBurstSeconds))
            .appendInterval(kFlyDelay + kFlyStagger * static_cast<float>(k))
            .append(platform::tween::move(flying, to, kFlySeconds))
            .appendCallback([last, landed] {
                if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("gem03");
                if (last && landed) landed();
            });
    }
    if (!counter) return;
    const platform::Ref<platform::ui::Text> shown = platform::refTo(counter);
    // With ten coins the count runs for 0.1 * 8 = 0.8 seconds from 1.2, so it ends at 2.0. The
    // text is held as a Ref and tested at each step, because it may be gone by then.
    platform::tween::delayedCall(kCounterDelay, [shown, start, amount, count] {
        platform::tween::virtualFloat(static_cast<float>(start), static_cast<float>(start + amount),
                                      kFlyStagger * static_cast<float>(count - 2), [shown](float value) {
                                          if (platform::ui::Text* text = shown.get())
                                              text->setText(std::to_string(std::lround(value)));
                                      });
    }).link(shown);
}

}  // namespace Kivo
