// What runes and reward skills do to one baby: speed bonuses, invisibility, the giant, a new weapon and
// the master card. Every bonus is computed from the speeds at creation, and every end restores them.
#include "combat/GiantRune.h"
#include "combat/InvisibleRune.h"
#include "combat/WeaponController.h"
#include "core/Profile.h"
#include "level/Baby.h"
#include "platform/nav/NavAgent.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr const char* kGiantWeapon = "DragonKick";
constexpr float kGiantGrowSeconds = 0.2f;
constexpr float kInvisibleAlpha = 0.5f;
// The blink back into sight lasts this long before the guards see the baby again (real time).
constexpr float kVisibleAgainSeconds = 3.6f;

}  // namespace

void Baby::BonusSpeed(float bonusSpeed, SpeedupRune::SpeedUpType type) {
    runSpeed = startRunSpeed * (1.0f + bonusSpeed);
    swimSpeed = startSwimSpeed * (1.0f + bonusSpeed);
    ApplyRunSpeed();
    Show(fxSmoke, type == SpeedupRune::SpeedUpType::Shoes);
}

void Baby::StopBonusSpeed(float /*bonusSpeed*/) {
    RestoreSpeeds();
    Show(fxSmoke, false);
}

void Baby::SetInvisible() {
    if (!object().activeInHierarchy()) return;
    invisible = true;
    Show(invisibleFx, true);
    SetModelAlpha(kInvisibleAlpha);
    runSpeed *= InvisibleRune::RUN_SPEED;
    swimSpeed *= InvisibleRune::SWIM_SPEED;
    ApplyRunSpeed();
}

void Baby::SetVisible() {
    SetModelAlpha(1.0f);
    platform::tween::delayedCall(kVisibleAgainSeconds, [self = platform::Ref<Baby>(this)] {
        Baby* baby = self.get();
        if (!baby) return;
        Show(baby->invisibleFx, false);
        baby->invisible = false;
        baby->RestoreSpeeds();
        baby->CheckDummy();
    }).link(platform::Ref<Baby>(this));
}

void Baby::ActiveGiant() {
    invulnerable = true;
    if (platform::Transform* shown = model.get()) {
        originalScale = shown->localScale();
        platform::tween::scaleTo(platform::Ref<platform::Transform>(shown), GiantRune::GIANT_SCALE, kGiantGrowSeconds)
            .setEase(platform::Ease::OutBack);
    }
    SetWeapon(kGiantWeapon);
    swimSpeed *= GiantRune::SWIM_SPEED;
    runSpeed *= GiantRune::RUN_SPEED;
    ApplyRunSpeed();
}

void Baby::DeactiveGiant() {
    invulnerable = false;
    if (platform::Transform* shown = model.get())
        platform::tween::scaleTo(platform::Ref<platform::Transform>(shown), originalScale, kGiantGrowSeconds);
    if (const Profile* profile = Profile::Instance()) SetWeapon(profile->CurrentWeapon());
    RestoreSpeeds();
}

bool Baby::SetWeapon(std::string_view weaponName) {
    Kivo::WeaponController* weapons = weaponController.get();
    return weapons && weapons->SetWeapon(weaponName, this);
}

void Baby::StartWithKeyMaster() {
    OpenDoorCard = keyMaster;
    Show(keyMaster, true);
}

// A running or swimming agent keeps the speed it was given, so it has to hear of the end of a bonus.
void Baby::RestoreSpeeds() {
    runSpeed = startRunSpeed;
    swimSpeed = startSwimSpeed;
    if (agent) agent->setSpeed(state == BabyState::Swim ? swimSpeed : runSpeed);
}

void Baby::ApplyRunSpeed() {
    if (agent) agent->setSpeed(runSpeed);
}

void Baby::SetModelAlpha(float alpha) {
    platform::Transform* shown = model.get();
    if (!shown) return;
    for (platform::Renderer* renderer : shown->object().getComponentsInChildren<platform::Renderer>(true))
        for (const std::shared_ptr<platform::Material>& material : renderer->materials()) {
            if (!material) continue;
            platform::Color color = material->color();
            color.a = alpha;
            material->setColor(color);
        }
}

}  // namespace Kivo
