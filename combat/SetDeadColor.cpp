/*
 * Settles a corpse's look in a fixed order: materials first, then the colour from a SetRedmanColor
 * on the same object, then the painting in UpdateDeadObjects. The materials come first because the
 * painting colours whatever sits in the flesh slot.
 */
#include "combat/SetDeadColor.h"

#include "combat/SetRedmanColor.h"
#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Renderer.h"
#include "platform/render/SpriteRenderer.h"

namespace Kivo {
namespace {

constexpr int kFleshSlot = 1;

}  // namespace

void SetDeadColor::onCreate() {
    // A corpse left without its two materials keeps the ones it has rather than drawing nothing.
    if (deadRender && bone && dead) deadRender->setSharedMaterials({bone, dead});
    // Without that component redmanColor keeps its white default until UpdateDeadObjects decides.
    if (const auto* tint = getComponent<SetRedmanColor>()) redmanColor = tint->Color();
    UpdateDeadObjects();
}

void SetDeadColor::UpdateDeadObjects() {
    Config* config = Config::Instance();
    // Overwrites the colour just copied unless the experiment is on; a missing Config counts as
    // off.
    if (!config || !config->ExperiementManager().EnemyWithColors()) redmanColor = SetRedmanColor::OriginColor;
    if (deadPs) deadPs->startColor = redmanColor;
    if (deadSprite) deadSprite->color = redmanColor;
    // Slot 1 exists only with two or more materials, so a renderer with one is left alone.
    if (!deadRender || deadRender->materialCount() <= kFleshSlot) return;
    if (const std::shared_ptr<platform::Material> flesh = deadRender->materialAt(kFleshSlot))
        flesh->setColor(redmanColor);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SetDeadColor, "SetDeadColor") {
    type.field("deadRender", &Kivo::SetDeadColor::deadRender);
    type.field("deadPs", &Kivo::SetDeadColor::deadPs);
    type.field("deadSprite", &Kivo::SetDeadColor::deadSprite);
    type.field("bone", &Kivo::SetDeadColor::bone);
    type.field("dead", &Kivo::SetDeadColor::dead);
}
