/*
 * Runs a one-time reveal: onCreate hides the slots and hands each its skill, then onStart launches
 * ShowItems, which shows and scales them one by one in list order. Slots and datas are matched by
 * index, and empty slots are skipped in both passes.
 */
#include "screens/RewardSkillUI.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "screens/RewardSkill.h"
#include "screens/RewardSkillItem.h"

namespace Kivo {

void RewardSkillUI::onCreate() {
    for (std::size_t i = 0; i < items.size(); ++i) {
        RewardSkillItem* item = items[i].get();
        if (!item) continue;
        item->object().setActive(false);
        // A slot past the end of datas gets nullptr: with three items and two datas, the third is
        // still initialised and still grows in.
        item->Init(i < datas.size() ? datas[i].get() : nullptr);
    }
}

void RewardSkillUI::onStart() {
    startRoutine(ShowItems());
}

platform::Routine RewardSkillUI::ShowItems() {
    for (const platform::Ref<RewardSkillItem>& item : items) {
        if (!item) continue;
        item->object().setActive(true);
        platform::Ref<platform::Transform> growing(&item->transform());
        // Zeroed before the tween starts, so the slot grows from nothing instead of appearing at
        // its old size.
        growing->setLocalScale(platform::Vec3::zero());
        // Waiting here keeps the slots in sequence; at 0.3 seconds each, three take about 0.9.
        co_await platform::wait::tween(
            platform::tween::scaleTo(growing, 1.0f, scaleDuration).setEase(platform::Ease::OutBounce));
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::RewardSkillUI, "RewardSkillUI") {
    type.field("items", &Kivo::RewardSkillUI::items);
    type.field("delayScale", &Kivo::RewardSkillUI::delayScale);
    type.field("scaleDuration", &Kivo::RewardSkillUI::scaleDuration);
    type.field("datas", &Kivo::RewardSkillUI::datas);
}
