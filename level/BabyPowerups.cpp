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
#include "platform/tween/RenderTweens.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

constexpr const char* kGiantWeapon = "DragonKick";
constexpr float kGiantGrowSeconds = 0.2f;
constexpr float kInvisibleAlpha = 0.5f;
// The blink back into sight lasts this long before the guards see the baby again (real time).
constexpr float kVisibleAgainSeconds = 3.6f;
constexpr float kBlinkSeconds = 0.3f;
constexpr int kBlinkLoops = 7;  // odd, so the blink ends fully seen
constexpr float kFlashSeconds = 0.1f;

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
    for (const std::shared_ptr<platform::Material>& material : ModelMaterials())
        platform::tween::fadeTo(platform::Ref<platform::Material>(material.get()), 1.0f, kBlinkSeconds)
            .setLoops(kBlinkLoops, platform::LoopType::Yoyo);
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
    for (const std::shared_ptr<platform::Material>& material : ModelMaterials()) {
        platform::Color color = material->color();
        color.a = alpha;
        material->setColor(color);
    }
}

std::vector<std::shared_ptr<platform::Material>> Baby::ModelMaterials() const {
    std::vector<std::shared_ptr<platform::Material>> found;
    platform::Transform* shown = model.get();
    if (!shown) return found;
    for (platform::Renderer* renderer : shown->object().getComponentsInChildren<platform::Renderer>(true))
        for (const std::shared_ptr<platform::Material>& material : renderer->materials())
            if (material) found.push_back(material);
    return found;
}

void Baby::StartFlash() {
    if (flashColors.empty()) {
        for (std::shared_ptr<platform::Material>& material : ModelMaterials())
            flashColors.emplace_back(material, material->color());
    }
    for (const auto& [material, color] : flashColors) {
        const platform::Ref<platform::Material> target(material.get());
        platform::tween::killAll(platform::Ref<platform::RefTarget>(material.get()));
        platform::tween::colorTo(target, invuColor, kFlashSeconds).setLoops(-1, platform::LoopType::Yoyo);
    }
}

// The model's own colours come back rather than plain white: our characters are tinted by their material,
// and a white one would stay white.
void Baby::StopFlash() {
    for (const auto& [material, color] : flashColors) {
        platform::tween::killAll(platform::Ref<platform::RefTarget>(material.get()));
        material->setColor(color);
    }
    flashColors.clear();
}

}  // namespace Kivo
