/*
 * Paints a guard's parts and its body, which may follow different rules. UpdateColor drives it:
 * ChangeColors tints the listed parts with color, PaintBody sets up the body's own material, and
 * the coloured-enemies experiment decides which colours remain.
 */
#include "combat/SetRedmanColor.h"

#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "core/KivoUtils.h"
#include "core/Profile.h"
#include "level/GameplayData.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"
#include "platform/render/Shader.h"
#include "platform/render/Texture.h"

namespace Kivo {
namespace {

// A missing Config counts as the experiment being off.
bool EnemiesInColours() {
    Config* config = Config::Instance();
    return config && config->ExperiementManager().EnemyWithColors();
}

// A part left without a shader keeps the one its material has.
void Tint(platform::Renderer& renderer, const std::shared_ptr<platform::Shader>& shader, platform::Color colour) {
    const std::shared_ptr<platform::Material> material = renderer.material();
    if (!material) return;
    if (shader) material->setShader(shader);
    material->setColor(colour);
}

}  // namespace

void SetRedmanColor::UpdateColor() {
    ChangeColors();
    if (!EnemiesInColours()) {
        PaintBody(true);
        // With the experiment off, OriginColor replaces the tint from the first pass. The body is
        // skipped even if it is listed, or it would lose the white that PaintBody has just set.
        for (const auto& part : renderers)
            if (part && part.get() != bodyRender.get()) Tint(*part, shader, OriginColor);
        return;
    }
    PaintBody(false);
    const Profile* profile = Profile::Instance();
    const GameplayData* data = GameplayData::Instance.get();
    // The level must be strictly above the limit; on the limit itself the guard keeps its set
    // colour.
    if (profile && data && profile->Level() > kRandomColourAfterLevel && !data->RandomRedmanColors.empty()) {
        // Stored in the field because ChangeColors paints from it, hence the second call.
        color = KivoUtils::GetRandomElement(data->RandomRedmanColors);
        ChangeColors();
    }
}

void SetRedmanColor::ChangeColors() {
    for (const auto& part : renderers)
        if (part) Tint(*part, shader, color);
}

void SetRedmanColor::PaintBody(bool textured) {
    if (!bodyRender) return;
    const std::shared_ptr<platform::Material> material = bodyRender->material();
    if (!material) return;
    if (bodyShader) material->setShader(bodyShader);
    // Untextured, the body gets only its shader and keeps the colour it has, including a tint from
    // ChangeColors if it is among the renderers.
    if (!textured) return;
    if (bodyTexture) material->setMainTexture(bodyTexture);
    // White replaces any earlier tint, so the texture shows in its own colours.
    material->setColor(platform::Color::white());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SetRedmanColor, "SetRedmanColor") {
    type.field("color", &Kivo::SetRedmanColor::color);
    type.field("shader", &Kivo::SetRedmanColor::shader);
    type.field("bodyShader", &Kivo::SetRedmanColor::bodyShader);
    type.field("bodyTexture", &Kivo::SetRedmanColor::bodyTexture);
    type.field("bodyRender", &Kivo::SetRedmanColor::bodyRender);
    type.field("renderers", &Kivo::SetRedmanColor::renderers);
}
