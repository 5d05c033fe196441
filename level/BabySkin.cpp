// Baby: the skin it wears, from the level's current skin.

#include "level/Baby.h"
#include "level/DeadBody.h"
#include "level/GameplayData.h"
#include "platform/object/Object.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "screens/SkinController.h"
#include "screens/SkinData.h"

namespace Kivo {
namespace {

// The ragdoll's second material slot carries the skin's body texture.
constexpr int kDeadBodySkinSlot = 1;

void DressDeadBody(DeadBody* body, const SkinData& skin) {
    if (!body || !skin.BodyTexture) return;
    platform::Renderer* renderer = body->object().getComponentInChildren<platform::Renderer>(true);
    if (!renderer || renderer->materialCount() <= kDeadBodySkinSlot) return;
    if (auto material = renderer->materialAt(kDeadBodySkinSlot))
        material->setTexture("_MainTex", skin.BodyTexture);
}

}  // namespace

void Baby::UpdateSkin() {
    const GameplayData* data = GameplayData::Instance.get();
    const SkinData* skin = data ? data->CurrentSkin.get() : nullptr;
    if (SkinController* controller = getComponent<SkinController>()) controller->SetSkin(skin);
    if (skin) DressDeadBody(deadGo.get(), *skin);
}

}  // namespace Kivo
