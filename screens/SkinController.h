#pragma once
// Dresses the character model it sits on in a skin: the babies of a level, the shop's and the reward
// screens' previews, the chest room's prize. A missing skin (an id this build does not know) only logs
// "Missing skin:" and the model keeps what it wore.

#include <string>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace Kivo {

class CharacterModel;
class SkinData;

class SkinController : public platform::Behaviour {
public:
    // With initAwake, wears the profile's current skin.
    void onCreate() override;

    void SetSkin(const SkinData* skin);
    // The same with the model variant the caller chooses.
    void SetSkinCapture(const SkinData* skin, int modelIndex);
    // On the model's shared materials: every model drawn with them changes (the boss).
    void SetSkinShareMaterial(const SkinData* skin);

    // "Skins/" + id; null for an id without an asset or one that would leave the content root.
    static SkinData* LoadSkin(const std::string& id);

    // Editor-set.
    bool initAwake = false;
    platform::Ref<CharacterModel> model;
};

}  // namespace Kivo
