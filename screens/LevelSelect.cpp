/*
 * Fills a dropdown from the level list and turns a choice into a saved level and a reload of the
 * gameplay scene.
 */
#include "screens/LevelSelect.h"

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Dropdown.h"

namespace Kivo {

void LevelSelect::onStart() {
    platform::ui::Dropdown* list = dropdown.get();
    if (!list) return;
    list->clearOptions();
    list->addOptions(AssetManager::LevelList());
    // List positions start at 0 and levels at 1, so level 3 selects position 2. Setting it without
    // notifying keeps the opening from counting as a pick.
    if (const Profile* profile = Profile::Instance()) list->setValueWithoutNotify(profile->Level() - 1);
    list->onValueChanged.addListener([self = platform::refTo(this)](int index) {
        if (LevelSelect* live = self.get()) live->OnValueChange(index);
    });
}

void LevelSelect::OnValueChange(int index) {
    Profile* profile = Profile::Instance();
    if (!profile || profile->Level() == index + 1) return;
    // Saved before the reload is requested, so the new level is already in the profile.
    profile->SetLevel(index + 1);
    if (SceneManager* navigator = SceneManager::Instance()) navigator->ReloadScene(SceneID::Gameplay);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::LevelSelect, "LevelSelect") {
    type.field("dropdown", &Kivo::LevelSelect::dropdown);
    type.operation("OnValueChange", &Kivo::LevelSelect::OnValueChange);
}
