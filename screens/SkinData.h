#pragma once
// A skin: the textures, colour and death splash a baby wears. Found at "Skins/" + skin id; the asset's own
// name is the skin id. The test textures and colour stand in for the default skins only under an
// experiment this build keeps off.

#include <memory>
#include <string>

#include "platform/assets/DataAsset.h"
#include "platform/math/Color.h"
#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/render/Texture.h"

namespace Kivo {

class SkinData : public platform::DataAsset {
public:
    // Can be won: the profile's locked skins are those with this set that the player does not own.
    bool Locked = true;
    // The backpack's colour and the death splash's tint.
    platform::Color Color{0.0f, 0.0f, 1.0f, 1.0f};
    std::shared_ptr<platform::Texture> BodyTexture;
    std::shared_ptr<platform::Texture> HandTexture;
    std::string ItemName;
    // Spawned where a baby wearing the skin dies.
    platform::Ref<platform::Object> DeadFx;
    bool DefaultSkin = false;
    std::shared_ptr<platform::Texture> BodyTextureTest;
    std::shared_ptr<platform::Texture> HandTextureTest;
    platform::Color ColorTest{0.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace Kivo
