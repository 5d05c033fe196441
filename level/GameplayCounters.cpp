#include <algorithm>
#include <string>
#include <utility>

#include "combat/Boss.h"
#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "core/Profile.h"
#include "level/BabyGroup.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/IDamage.h"
#include "level/Level.h"
#include "platform/anim/Animator.h"
#include "platform/assets/Templates.h"
#include "platform/log/Log.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/routine/Wait.h"
#include "platform/time/Time.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Kivo {
namespace {

// The HUD holds three key slots; three keys open the chest room.
constexpr int kKeySlots = 3;
constexpr float kPunch = 1.3f;
constexpr float kPunchSeconds = 0.3f;
constexpr int kPunchVibrato = 10;
constexpr float kZoomStartDelay = 0.016f;
// The physics steps five times as often while time runs slow, so bodies still move smoothly.
constexpr float kSlowFixedStepDivisor = 5.0f;

int profileCoins() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->CoinAmount() : 0;
}

}  // namespace

void Gameplay::EarnCoin(int Coin) {
    CoinEarnedAmount += Coin;
    if (textCoin) textCoin->setText(std::to_string(profileCoins() + CoinEarnedAmount));
}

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
    ShowShopHint();
}

// Something new to buy: the shop button's hint shows and the button pulses.
void Gameplay::ShowShopHint() {
    if (!shopButton) return;
    const Profile* profile = Profile::Instance();
    const bool newItem = profile && profile->NewItemInShop();
    const platform::Transform& button = shopButton->transform();
    if (button.childCount() > 0 && button.child(0)->childCount() > 0)
        button.child(0)->child(0)->object().setActive(newItem);
    if (platform::Animator* pulse = shopButton->getComponent<platform::Animator>()) pulse->setEnabled(newItem);
}

void Gameplay::RescueWhiteMan() {
    CountRescued(1);
}

void Gameplay::FalldownAWhiteMan() {
    CountRescued(-1);
}

void Gameplay::CountRescued(int change) {
    const int captives = level ? level->MaxWhiteBabyNumber() : 0;
    whitemanRescue = std::clamp(whitemanRescue + change, 0, captives);
    if (whitemanRescueText)
        whitemanRescueText->setText(std::to_string(whitemanRescue) + "/" + std::to_string(captives));
}

void Gameplay::KillRedmans(int number) {
    killStreakTime = 0;
    ++killStreakNumber;
    Config* config = Config::Instance();
    if (killStreakNumber > 1 && config && config->ExperiementManager().SoundKillStreak1()) ShowKillStreak();
    redmanKill += number;
    ShowGuardsLeft();
    if (redKillText) TextEffect(*redKillText);
}

void Gameplay::ShowGuardsLeft() {
    const int left = (level ? level->MaxRedmanNumber() : 0) - redmanKill;
    if (redKillText) {
        redKillText->setText(std::to_string(left));
        redKillText->object().setActive(left > 0);
    }
    if (redmanKillDoneTick) redmanKillDoneTick->setActive(left <= 0);
}

// Streaks longer than the list repeat its last popup.
void Gameplay::ShowKillStreak() {
    if (killStreaks.empty() || !killStreakTemplate) return;
    const int last = static_cast<int>(killStreaks.size()) - 1;
    const int k = std::clamp(killStreakNumber - 2, 0, last);
    platform::Object* parent = UIPanel ? &UIPanel->object() : &object();
    if (KillStreak* popup = platform::instantiate(killStreakTemplate, parent))
        popup->Show(killStreaks[static_cast<std::size_t>(k)]);
}

void Gameplay::TextEffect(platform::ui::Text& text) {
    if (textTween.isActive()) {
        textTween.kill();
        if (platform::Transform* punched = textTweenTarget.get()) punched->setLocalScale(platform::Vec3::one());
    }
    textTweenTarget = platform::Ref<platform::Transform>(&text.transform());
    textTween = platform::tween::punchScale(textTweenTarget, platform::Vec3(kPunch, kPunch, kPunch), kPunchSeconds,
                                            kPunchVibrato, 1.0f);
}

bool Gameplay::IsLastEnemy(const platform::Object* enemy, int maxdamage) const {
    if (!enemy || !level) return false;
    const Field* field = level->Field();
    if (field && field->IsBoss()) {
        auto* boss = dynamic_cast<IDamage*>(enemy->getComponent<Boss>());
        return boss && boss->GetHealth() == 1;
    }
    IDamage* damage = enemy->getComponent<IDamage>();
    if (!damage || level->MaxRedmanNumber() - redmanKill != 1) return false;
    const int health = damage->GetHealth();
    if (health > 0 && maxdamage >= health) return true;
    const BabyGroup* squad = BabyGroup::Instance.get();
    return squad && static_cast<int>(squad->BabiesAttacking().size()) >= health;
}

bool Gameplay::UseSlowmotion() const {
    const Config* config = Config::Instance();
    return config && config->AttackAnimation();
}

void Gameplay::SlowMotion(platform::Callback action) {
    if (!UseSlowmotion() || motionSlowed) return;
    motionSlowed = true;
    startRoutine(SlowMotionSteps(std::move(action)));
}

platform::Routine Gameplay::SlowMotionSteps(platform::Callback action) {
    slowing = true;
    if (camera) {
        const float fieldOfView = camera->fieldOfView();
        platform::Camera* lens = camera.get();
        const platform::Ref<platform::RefTarget> owner(lens);
        auto get = [lens] { return lens->fieldOfView(); };
        auto set = [lens](float degrees) { lens->setFieldOfView(degrees); };
        platform::tween::to<float>(get, set, fieldOfView * zoomScale, zoomInDuration, owner).setDelay(kZoomStartDelay);
        platform::tween::to<float>(get, set, fieldOfView, zoomOutDuration, owner).setDelay(zoomOutDelay);
    }
    co_await platform::wait::seconds(delaySlowMotion);
    platform::Time::setTimeScale(startTimeScale);
    const float fixedStep = platform::Time::fixedStep();
    platform::Time::setFixedStep(fixedStep / kSlowFixedStepDivisor);
    co_await platform::wait::seconds(slowDuration * startTimeScale);
    platform::Time::setFixedStep(fixedStep);
    platform::TweenHandle back = platform::tween::to<float>(
        [] { return platform::Time::timeScale(); }, [](float scale) { platform::Time::setTimeScale(scale); }, 1.0f,
        endSlowDuration);
    co_await platform::wait::tween(back);
    slowing = false;
    if (action) action();
}

}  // namespace Kivo
