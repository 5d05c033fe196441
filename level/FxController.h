#pragma once
// The gameplay scene's catalogue of visual effects, one per scene load. Other pieces ask it for an effect
// by name: it either moves and emits one of the particle systems it keeps (grass puffs, coin feedback) or
// spawns an instance of an effect template under the level driver's object. Spawned effects are neither
// pooled nor destroyed (the templates clean up after themselves), except the skin appearance effect.

#include <map>
#include <string>
#include <vector>

#include "platform/math/Vec3.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
class ParticleSystem;
class ParticleSystemRenderer;
class Transform;
}  // namespace platform

namespace Kivo {

class Baby;

class FxController : public platform::Behaviour {
public:
    static inline platform::Ref<FxController> Instance;

    // Sets Instance, maps the skin effects by name and turns ready on 0.2 s later.
    void onCreate() override;
    void onDestroy() override;

    // The grass puffs take the colours of the level's grass skin texture: the middle pixel and the last.
    void InitGrassFx();
    // A puff of cut grass at the position, with probability fxGrassRate, once ready.
    void ShowGrassFx(platform::Vec3 position);
    // A flash just above the squad's leader.
    void FeedbackCollectCoin();
    void ShowRuneCollectFx(platform::Vec3 position);
    // The skin's own appearance effect at the baby, gone 3 s later; none for a captive.
    void ShowAppearSkinVFX(const Baby* baby);
    // The ice breaking off a thawed guard, hidden 3 s later (game time).
    void ShowFreezeFx(platform::Vec3 position);
    // At the node's ground spot.
    void ShowEvilFx(const platform::Transform* node);
    void ShowSuperBossDeadFx(platform::Vec3 position);
    void ShowBulletFx(platform::Vec3 position);
    void ShowBulletImpactMagic1(platform::Vec3 position);
    void ShowBulletImpactMagic2(platform::Vec3 position);
    // The full-screen snow and electric looks, hidden 4 s later (game time) however long the freeze lasts.
    void ShowNowFx();
    void ShowParalyzedFx();
    void ShowHitEnemyFx(platform::Vec3 position);
    // "+amount" popping up, rising and shrinking away.
    void ShowGemBonusText(platform::Vec3 position, int amount);
    void Test01();

    // Editor-set.
    platform::Ref<platform::ParticleSystem> grassFx;  // only tested for presence
    platform::Ref<platform::ParticleSystem> childGrassFx;
    platform::Ref<platform::ParticleSystem> grassFxNew;
    platform::Ref<platform::ParticleSystem> childGrassFxNew;
    platform::Ref<platform::ParticleSystemRenderer> grassFxRenderer1;
    platform::Ref<platform::ParticleSystemRenderer> grassFxRenderer2;
    platform::Ref<platform::ParticleSystem> coinFeedbackFx;
    platform::Ref<platform::Object> bulletFxTemplate;
    platform::Ref<platform::Object> bulletFxMagicTemplate;
    platform::Ref<platform::Object> bulletFxMagicTemplate02;
    platform::Ref<platform::Object> gem3dBonusTemplate;  // holds a 3D text label
    platform::Ref<platform::Object> superBossDeadFxTemplate;
    platform::Ref<platform::Object> hitEnemyFxTemplate;
    platform::Ref<platform::Object> runeCollectFxTemplate;
    platform::Ref<platform::Object> iceBreakFxTemplate;
    platform::Ref<platform::Object> snowFx;
    platform::Ref<platform::Object> paralyzedFx;
    platform::Ref<platform::Object> evilFxTemplate;
    std::vector<platform::Ref<platform::Object>> skinVfxTemplates;  // each named after its skin id
    float fxGrassRate = 0.2f;

    // Set 0.2 s of real time after creation; no puff before.
    bool ready = false;
    std::map<std::string, platform::Ref<platform::Object>> skinVfxDictionary;

private:
    // An instance of the template under the level driver's object, at the position; null without one.
    platform::Object* Spawn(const platform::Ref<platform::Object>& fxTemplate, platform::Vec3 position);
    // Shows the object and hides it again after `seconds` of game time.
    void ShowFor(platform::Object* fx, float seconds);
};

}  // namespace Kivo
