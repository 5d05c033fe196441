#pragma once
// The 3D weapon models of the reward screens: each preview is named after its weapon with "Preview"
// appended, and may carry an effect that plays while it is on show.

#include <string>
#include <vector>

#include "platform/object/Component.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
}

namespace Kivo {

class PreviewWeapon : public platform::Behaviour {
public:
    void ActiveFx(bool active);

    // Editor-set: optional.
    platform::Ref<platform::Object> fx;
};

class PreviewWeaponHolder : public platform::Behaviour {
public:
    // Shows only the weapon's preview and sets every preview's effect to showFx; the shown preview, or
    // null (every preview hidden) for a name no preview carries.
    PreviewWeapon* ShowWeapon(const std::string& weaponName, bool showFx);
    // Editor aid: shows the next preview in turn.
    void Test();

    // Editor-set.
    std::vector<platform::Ref<PreviewWeapon>> previewWeapons;
    bool showFxTest = false;
    int weaponTestIndex = 0;

private:
    PreviewWeapon* ShowPreview(const std::string& objectName, bool showFx);
};

}  // namespace Kivo
