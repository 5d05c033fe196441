#include "level/FxController.h"

#include "core/Profile.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/GrassSkin.h"
#include "level/Level.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Templates.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "platform/math/Random.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/TextMesh.h"
#include "platform/render/Texture.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"

namespace Kivo {
namespace {

// The puffs wait this long after the scene loads, so the level's own set-up cuts show none.
constexpr float kReadyDelay = 0.2f;
constexpr int kGrassPuffParticles = 2;
constexpr float kCoinFeedbackLift = 0.1f;
constexpr float kSkinVfxSeconds = 3.0f;
constexpr float kFreezeFxSeconds = 3.0f;
constexpr float kScreenFreezeSeconds = 4.0f;
// The guard's death mark lies just above the ground.
constexpr float kEvilFxHeight = 0.194f;
constexpr float kGemTextPopSeconds = 0.3f;
constexpr float kGemTextRise = 1.0f;
constexpr float kGemTextRiseSeconds = 3.0f;
constexpr float kGemTextPause = 0.4f;
constexpr float kGemTextShrinkSeconds = 0.3f;
constexpr platform::Vec3 kTestGrassPoint{0.0f, 1.0f, 0.0f};

void tint(const platform::Ref<platform::ParticleSystemRenderer>& renderer, platform::Color32 colour) {
    if (!renderer) return;
    if (const std::shared_ptr<platform::Material> material = renderer->material())
        material->setColor(platform::Color(colour));
}

}  // namespace

void FxController::onCreate() {
    Instance = platform::Ref<FxController>(this);
    platform::Ref<FxController> self(this);
    platform::tween::delayedCall(kReadyDelay, [self] {
        if (FxController* fx = self.get()) fx->ready = true;
    }).link(self);
    for (const platform::Ref<platform::Object>& skinVfx : skinVfxTemplates) {
        if (skinVfx) skinVfxDictionary[skinVfx->name()] = skinVfx;
    }
}

void FxController::onDestroy() {
    if (Instance.get() == this) Instance = {};
    grassFx = {};
    childGrassFx = {};
}

void FxController::InitGrassFx() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    const Field* field = level ? level->Field() : nullptr;
    const std::shared_ptr<GrassSkin> skin = field ? field->GrassSkin() : nullptr;
    if (!skin || !skin->material) return;
    const std::shared_ptr<platform::Texture> texture = skin->material->mainTexture();
    if (!texture || !texture->isReadable()) return;
    const std::span<const platform::Color32> pixels = texture->pixels();
    tint(grassFxRenderer1, pixels[pixels.size() / 2]);
    tint(grassFxRenderer2, pixels.back());
}

void FxController::ShowGrassFx(platform::Vec3 position) {
    // The old pair switches the puffs on and off; the new pair is what shows, so both must be there.
    if (!ready || !grassFx || !childGrassFx || !grassFxNew || !childGrassFxNew) return;
    if (platform::Random::value() >= fxGrassRate) return;
    grassFxNew->transform().setPosition(position);
    grassFxNew->emit(kGrassPuffParticles);
    childGrassFxNew->emit(kGrassPuffParticles);
}

void FxController::FeedbackCollectCoin() {
    const BabyGroup* squad = BabyGroup::Instance.get();
    const Baby* leader = squad ? squad->LeaderBaby() : nullptr;
    if (!leader || !coinFeedbackFx) return;
    coinFeedbackFx->transform().setPosition(leader->transform().position() +
                                            platform::Vec3::up() * kCoinFeedbackLift);
    coinFeedbackFx->emit(1);
}

void FxController::ShowRuneCollectFx(platform::Vec3 position) {
    Spawn(runeCollectFxTemplate, position);
}

void FxController::ShowAppearSkinVFX(const Baby* baby) {
    if (!baby || baby->isWhite) return;
    // A baby does not wear a skin of its own yet, so the profile's current skin names the effect.
    const Profile* profile = Profile::Instance();
    const std::string key = profile ? profile->CurrentSkin() : std::string();
    const auto found = skinVfxDictionary.find(key);
    if (found == skinVfxDictionary.end()) return;
    if (platform::Object* fx = Spawn(found->second, baby->transform().position()))
        platform::destroy(fx, kSkinVfxSeconds);
}

void FxController::ShowFreezeFx(platform::Vec3 position) {
    ShowFor(Spawn(iceBreakFxTemplate, position), kFreezeFxSeconds);
}

void FxController::ShowEvilFx(const platform::Transform* node) {
    if (!node) return;
    const platform::Vec3 at = node->position();
    Spawn(evilFxTemplate, {at.x, kEvilFxHeight, at.z});
}

void FxController::ShowSuperBossDeadFx(platform::Vec3 position) {
    Spawn(superBossDeadFxTemplate, position);
}

void FxController::ShowBulletFx(platform::Vec3 position) {
    Spawn(bulletFxTemplate, position);
}

void FxController::ShowBulletImpactMagic1(platform::Vec3 position) {
    Spawn(bulletFxMagicTemplate, position);
}

void FxController::ShowBulletImpactMagic2(platform::Vec3 position) {
    Spawn(bulletFxMagicTemplate02, position);
}

void FxController::ShowNowFx() {
    ShowFor(snowFx.get(), kScreenFreezeSeconds);
}

void FxController::ShowParalyzedFx() {
    ShowFor(paralyzedFx.get(), kScreenFreezeSeconds);
}

void FxController::ShowHitEnemyFx(platform::Vec3 position) {
    Spawn(hitEnemyFxTemplate, position);
}

void FxController::ShowGemBonusText(platform::Vec3 position, int amount) {
    platform::Object* fx = Spawn(gem3dBonusTemplate, position);
    if (!fx) return;
    if (auto* label = fx->getComponentInChildren<platform::TextMesh>(true)) {
        std::string shown = "+";
        shown += std::to_string(amount);
        label->setText(std::move(shown));
    }
    const platform::Ref<platform::Transform> node(&fx->transform());
    platform::tween::sequence()
        .append(platform::tween::scaleTo(node, 1.0f, kGemTextPopSeconds).from())
        .append(platform::tween::localMove(node, platform::Vec3::up() * kGemTextRise, kGemTextRiseSeconds)
                    .setRelative())
        .appendInterval(kGemTextPause)
        .append(platform::tween::scaleTo(node, 0.0f, kGemTextShrinkSeconds));
}

void FxController::Test01() {
    ShowGrassFx(kTestGrassPoint);
}

platform::Object* FxController::Spawn(const platform::Ref<platform::Object>& fxTemplate,
                                      platform::Vec3 position) {
    if (!fxTemplate) {
        platform::log::warning("FxController: an effect was asked for without its template");
        return nullptr;
    }
    Gameplay* gameplay = Gameplay::Instance.get();
    platform::Object* parent = gameplay ? &gameplay->object() : &object();
    return platform::instantiate(fxTemplate, position, fxTemplate->transform().rotation(), parent);
}

void FxController::ShowFor(platform::Object* fx, float seconds) {
    if (!fx) return;
    fx->setActive(true);
    startRoutine([shown = platform::Ref<platform::Object>(fx), seconds]() -> platform::Routine {
        co_await platform::wait::seconds(seconds);
        if (shown) shown->setActive(false);
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::FxController, "FxController") {
    type.field("grassFx", &Kivo::FxController::grassFx);
    type.field("childGrassFx", &Kivo::FxController::childGrassFx);
    type.field("grassFxNew", &Kivo::FxController::grassFxNew);
    type.field("childGrassFxNew", &Kivo::FxController::childGrassFxNew);
    type.field("grassFxRenderer1", &Kivo::FxController::grassFxRenderer1);
    type.field("grassFxRenderer2", &Kivo::FxController::grassFxRenderer2);
    type.field("coinFeedbackFx", &Kivo::FxController::coinFeedbackFx);
    type.field("bulletFxTemplate", &Kivo::FxController::bulletFxTemplate);
    type.field("bulletFxMagicTemplate", &Kivo::FxController::bulletFxMagicTemplate);
    type.field("bulletFxMagicTemplate02", &Kivo::FxController::bulletFxMagicTemplate02);
    type.field("gem3dBonusTemplate", &Kivo::FxController::gem3dBonusTemplate);
    type.field("superBossDeadFxTemplate", &Kivo::FxController::superBossDeadFxTemplate);
    type.field("hitEnemyFxTemplate", &Kivo::FxController::hitEnemyFxTemplate);
    type.field("runeCollectFxTemplate", &Kivo::FxController::runeCollectFxTemplate);
    type.field("iceBreakFxTemplate", &Kivo::FxController::iceBreakFxTemplate);
    type.field("snowFx", &Kivo::FxController::snowFx);
    type.field("paralyzedFx", &Kivo::FxController::paralyzedFx);
    type.field("evilFxTemplate", &Kivo::FxController::evilFxTemplate);
    type.field("skinVfxTemplates", &Kivo::FxController::skinVfxTemplates);
    type.field("fxGrassRate", &Kivo::FxController::fxGrassRate);
    type.staticInstance(&Kivo::FxController::Instance);
}
