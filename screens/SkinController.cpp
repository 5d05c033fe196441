/*
 * Turns a skin id into an asset and puts that skin on the character model. SetSkin() adds the
 * model variant from Config and passes on to SetSkinCapture(); the shared-material route is
 * separate. Both routes go through Present(), which stops a null skin before it is dereferenced.
 */
#include "screens/SkinController.h"

#include "core/Config.h"
#include "core/Profile.h"
#include "level/CharacterModel.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "screens/SkinData.h"

namespace Kivo {
namespace {

bool Present(const SkinData* skin) {
    if (!skin) platform::log::warning("Missing skin:");
    return skin != nullptr;
}

}  // namespace

SkinData* SkinController::LoadSkin(const std::string& id) {
    // The id comes from the save file: one that would lead outside the content is no skin at all.
    const std::string path = "Skins/" + id;
    if (!platform::Resources::isValidPath(path)) return nullptr;
    return platform::Resources::load<SkinData>(path).get();
}

void SkinController::onCreate() {
    if (!initAwake) return;
    const Profile* profile = Profile::Instance();
    // No profile, an unknown id and an invalid path all arrive as null, so they share the one
    // warning in SetSkinCapture().
    SetSkin(profile ? LoadSkin(profile->CurrentSkin()) : nullptr);
}

void SkinController::SetSkin(const SkinData* skin) {
    SetSkinCapture(skin, Config::CharacterIndex());
}

void SkinController::SetSkinCapture(const SkinData* skin, int modelIndex) {
    if (!Present(skin)) return;
    // An unset model is skipped without a log line.
    if (CharacterModel* dressed = model.get()) dressed->ChangeSkin(*skin, modelIndex);
}

void SkinController::SetSkinShareMaterial(const SkinData* skin) {
    if (!Present(skin)) return;
    if (CharacterModel* dressed = model.get()) dressed->ChangeSkinShared(*skin);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SkinController, "SkinController") {
    type.field("initAwake", &Kivo::SkinController::initAwake);
    type.field("model", &Kivo::SkinController::model);
}
