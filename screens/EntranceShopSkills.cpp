/*
 * Answers a trigger contact in a fixed order: check the layer, spend the entrance, halt the squad,
 * open the popup.
 */
#include "screens/EntranceShopSkills.h"

#include "core/SceneManager.h"
#include "level/Baby.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/physics/Collider.h"

namespace Kivo {

void EntranceShopSkills::onTriggerEnter(platform::Collider& other) {
    if (other.object().layer() != BabyLayer) return;
    // Switched off before the rest, because babies arrive as a group and a later one would
    // otherwise trigger the shop again.
    if (auto* own = getComponent<platform::Collider>()) own->setEnabled(false);
    if (fx) fx->setActive(false);
    // The squad's steering waits for the level to be started again, when the shop closes.
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->SetStarted(false);
    // Clearing the started state does not set the babies' own states, so each is put into Idle
    // here before the popup opens.
    if (const BabyGroup* squad = BabyGroup::Instance.get())
        for (const platform::Ref<Baby>& baby : squad->Babies())
            if (baby) baby->ChangeState(Baby::BabyState::Idle, true);
    if (SceneManager* scenes = SceneManager::Instance()) scenes->OpenPopup(SceneID::ShopSkillsPopup);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::EntranceShopSkills, "EntranceShopSkills") {
    type.field("fx", &Kivo::EntranceShopSkills::fx);
}
