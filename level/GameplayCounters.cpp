/*
 * Keeps the level's running totals of coins, keys, guards and captives, writes them to the HUD,
 * and runs the slow motion of the last blow. Earned coins and keys are only added to the profile's
 * amounts for display; the profile itself is not written here. A HUD reference that is unset skips
 * the display, while the count still advances.
 */
#include <algorithm>
#include <string>

#include "core/Profile.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Text.h"

namespace Kivo {
namespace {

// The HUD holds three key slots; three keys open the chest room.
constexpr int kKeySlots = 3;
// The last blow's slow motion: this share of full speed for this many real seconds.
constexpr float kSlowTimeScale = 0.3f;
constexpr float kSlowSeconds = 0.5f;

int profileCoins() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->CoinAmount() : 0;
}

}  // namespace

void Gameplay::EarnCoin(int Coin) {
    CoinEarnedAmount += Coin;
    if (textCoin) textCoin->setText(std::to_string(profileCoins() + CoinEarnedAmount));
}

// With 2 keys in the profile and 2 earned the sum is 4, and the clamp shows 3.
void Gameplay::CollectKey() {
    ++KeyEarnedAmount;
    const Profile* profile = Profile::Instance();
    const int held = (profile ? profile->KeyAmount() : 0) + KeyEarnedAmount;
    ShowKeyAmount(std::clamp(held, 0, kKeySlots));
}

void Gameplay::ShowKeyAmount(int key) {
    if (!keyGroup) return;
    const platform::Transform& slots = keyGroup->transform();
    for (int i = 0; i < std::min(kKeySlots, slots.childCount()); ++i) {
        const platform::Transform* slot = slots.child(i);
        if (slot->childCount() > 0) slot->child(0)->object().setActive(i < key);
    }
}

void Gameplay::OnCoinAmountChanged(platform::Any /*data*/) {
    if (textCoin) textCoin->setText(std::to_string(profileCoins()));
}

void Gameplay::KillRedmans(int number) {
    redmanKill += number;
    if (redKillText && level)
        redKillText->setText(std::to_string(std::max(level->MaxRedmanNumber() - redmanKill, 0)));
}

void Gameplay::SlowMotion(platform::Callback action) {
    // The delayed call clears slowing but not motionSlowed, so a second call returns here and its
    // action is not run.
    if (motionSlowed) return;
    motionSlowed = true;
    slowing = true;
    // Read before the step is changed, so that the callback puts back the value that was in force.
    const float fixedStep = platform::Time::fixedStep();
    platform::Time::setTimeScale(kSlowTimeScale);
    platform::Time::setFixedStep(fixedStep / 5);
    platform::Ref<Gameplay> self(this);
    platform::tween::delayedCall(kSlowSeconds, [self, fixedStep, action] {
        platform::Time::setFixedStep(fixedStep);
        platform::Time::setTimeScale(1);
        if (Gameplay* gameplay = self.get()) gameplay->slowing = false;
        if (action) action();
    }).link(self);
}

void Gameplay::RescueWhiteMan() {
    CountRescued(1);
}

void Gameplay::FalldownAWhiteMan() {
    CountRescued(-1);
}

void Gameplay::CountRescued(int change) {
    const int captives = level ? level->MaxWhiteBabyNumber() : 0;
    // With 3 captives a fourth rescue stays at "3/3", and a fall at 0 stays at "0/3". Without a
    // level the range is 0 to 0.
    whitemanRescue = std::clamp(whitemanRescue + change, 0, captives);
    if (whitemanRescueText)
        whitemanRescueText->setText(std::to_string(whitemanRescue) + "/" + std::to_string(captives));
}

}  // namespace Kivo
