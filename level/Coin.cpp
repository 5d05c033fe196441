/*
 * Moves a coin from lying to pulled to collected, with target as the only state: empty means it
 * waits, set means onFrame pulls it. A touch or a call to Collect sets the target, and Collected
 * pays out and shuts the coin down.
 */
#include "level/Coin.h"

#include "core/SoundManager.h"
#include "core/Utils.h"
#include "level/Baby.h"
#include "level/CoinMagnet.h"
#include "level/FxController.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/physics/Collider.h"
#include "platform/time/Time.h"

namespace Kivo {
namespace {

constexpr const char* kCollectSound = "gem01";
constexpr float kGlowLift = 0.299f;

}  // namespace

void Coin::onCreate() {
    if (!coinGlowEffect) return;
    platform::instantiate(coinGlowEffect, transform().position() + platform::Vec3::up() * kGlowLift,
                          coinGlowEffect->transform().rotation(), &object());
}

void Coin::onTriggerEnter(platform::Collider& other) {
    // A later touch cannot steal a coin already on its way, though Collect replaces the target
    // regardless.
    if (target) return;
    Baby* baby = other.getComponent<Baby>();
    if (!baby || baby->IsWhite()) return;
    target = platform::Ref<platform::Transform>(&baby->transform());
}

void Coin::onFrame() {
    const platform::Transform* to = target.get();
    if (!to) return;
    // At distance 2 the pull is 2.5 units per second, so a 0.02 s frame moves the coin 0.05.
    if (CoinMagnet::Step(transform(), to->position(), platform::Time::smoothedFrameTime())) Collected();
}

void Coin::Collect(platform::Transform* to) {
    target = platform::Ref<platform::Transform>(to);
}

void Coin::Collected() {
    Gameplay* gameplay = Gameplay::Instance.get();
    if (gameplay) gameplay->EarnCoin(Value);
    if (Utils* utils = Utils::Instance()) utils->Vibrate(Utils::VibrationLevel::Flash);
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX(kCollectSound);
    object().setActive(false);
    // Clearing the target and disabling the component keep the same coin from being paid twice.
    target = {};
    setEnabled(false);
    if (fx) {
        // The copy goes under the level's object, because as a child of the coin, now inactive, it
        // would not show.
        platform::Object* parent = gameplay ? &gameplay->object() : nullptr;
        if (platform::Object* copy =
                platform::instantiate(fx, transform().position(), fx->transform().rotation(), parent))
            copy->setActive(true);
    }
    if (FxController* effects = FxController::Instance.get()) effects->FeedbackCollectCoin();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Coin, "Coin") {
    type.field("fx", &Kivo::Coin::fx);
    type.field("coinGlowEffect", &Kivo::Coin::coinGlowEffect);
    type.field("target", &Kivo::Coin::target);
}
