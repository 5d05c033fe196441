/*
 * Picks one weapon preview out of a list by object name and hides the others; ShowWeapon and the
 * Test aid both end in ShowPreview.
 */
#include "screens/PreviewWeapon.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"

namespace Kivo {

void PreviewWeapon::ActiveFx(bool active) {
    if (platform::Object* effect = fx.get()) effect->setActive(active);
}

PreviewWeapon* PreviewWeaponHolder::ShowWeapon(const std::string& weaponName, bool showFx) {
    return ShowPreview(weaponName + "Preview", showFx);
}

PreviewWeapon* PreviewWeaponHolder::ShowPreview(const std::string& wanted, bool showFx) {
    PreviewWeapon* shown = nullptr;
    // The loop runs on after a match, because the previews behind it still have to be hidden. If
    // two carry the wanted name, both show and the later one is returned.
    for (const auto& entry : previewWeapons) {
        PreviewWeapon* preview = entry.get();
        if (!preview) continue;
        const bool match = preview->object().name() == wanted;
        preview->object().setActive(match);
        preview->ActiveFx(showFx);
        if (match) shown = preview;
    }
    return shown;
}

void PreviewWeaponHolder::Test() {
    if (previewWeapons.empty()) return;
    // The remainder keeps any index inside the list: 5 with three previews shows the one at 2 and
    // stores 0 for the next call. An empty entry is passed over, but the index still moves on.
    const std::size_t at = static_cast<std::size_t>(weaponTestIndex) % previewWeapons.size();
    if (const PreviewWeapon* preview = previewWeapons[at].get())
        ShowPreview(preview->object().name(), showFxTest);
    weaponTestIndex = static_cast<int>((at + 1) % previewWeapons.size());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PreviewWeapon, "PreviewWeapon") {
    type.field("fx", &Kivo::PreviewWeapon::fx);
}

MEADOWRAID_TYPE(Kivo::PreviewWeaponHolder, "PreviewWeaponHolder") {
    type.field("previewWeapons", &Kivo::PreviewWeaponHolder::previewWeapons);
    type.field("showFxTest", &Kivo::PreviewWeaponHolder::showFxTest);
    type.field("weaponTestIndex", &Kivo::PreviewWeaponHolder::weaponTestIndex);
    type.operation("Test", &Kivo::PreviewWeaponHolder::Test);
}
