/*
 * Sells one skill for coins, once. Init binds the skill and sets the button by the balance; a
 * click leads to OnCollect, which checks the balance again, unlocks the skill, takes the price and
 * then runs the action shared through RewardSkillPopup. The `rewarded` flag is set on purchase and
 * not cleared here, Init included.
 */
#include "screens/UnlockSkillItem.h"

#include <string>

#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "screens/GachaController.h"
#include "screens/RewardSkill.h"
#include "screens/RewardSkillPopup.h"

namespace Kivo {
namespace {

constexpr float kPriceShrink = 0.2f;

// Without a profile the balance counts as 0, so any skill priced above 0 is unaffordable.
int balance() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->CoinAmount() : 0;
}

}  // namespace

void UnlockSkillItem::onCreate() {
    // The listener holds a Ref instead of a bare `this`, and the item is looked up and
    // null-checked at each click.
    platform::Ref<UnlockSkillItem> self(this);
    if (button)
        button->onClick.addListener([self] {
            if (UnlockSkillItem* item = self.get()) item->OnCollect();
        });
}

void UnlockSkillItem::Init(RewardSkill* skill) {
    rewardSkill = platform::Ref<RewardSkill>(skill);
    // A null skill still replaces the old one, so OnCollect then does nothing, but the icon, price
    // and button keep their last look.
    if (!skill) return;
    if (GachaController* controller = GachaController::Instance(); controller && skillIconImage)
        skillIconImage->setSprite(controller->GetSkillItemIcon(skill->ItemType));
    if (priceGroup) priceGroup->setActive(true);
    if (checkmark) checkmark->setActive(false);
    if (priceText) priceText->setText(std::to_string(skill->Price));
    CheckStateButton();
}

void UnlockSkillItem::CheckStateButton() {
    // An exact balance is enough: at a price of 100, 100 coins enable the button and 99 disable
    // it.
    if (rewardSkill && button) button->setInteractable(balance() >= rewardSkill->Price);
}

void UnlockSkillItem::OnCollect() {
    RewardSkill* skill = rewardSkill.get();
    // The button's state is not relied on here: the balance may have changed since it was set, and
    // OnCollect is also registered as an operation below.
    if (rewarded || !skill || balance() < skill->Price) return;
    // Set before the calls below, so a second call during or after them stops at the guard.
    rewarded = true;
    if (checkmark) checkmark->setActive(true);
    if (skillIconImage) skillIconImage->setColor(colorDisable);
    Profile* profile = Profile::Instance();
    if (profile) profile->UnlockSkillItem(skill->ItemType);
    if (priceGroup)
        platform::tween::scaleTo(platform::Ref<platform::Transform>(&priceGroup->transform()), 0.0f,
                                 kPriceShrink);
    // CheckStateButton changes only the interactable state, so a later refresh does not undo this.
    if (button) button->setEnabled(false);
    if (profile) profile->SetCoinAmount(profile->CoinAmount() - skill->Price);
    // Runs after the price is taken, so anything it refreshes sees the reduced balance: 250 coins
    // less a price of 100 reads as 150.
    if (RewardSkillPopup::CheckStateSkillItemsAction) RewardSkillPopup::CheckStateSkillItemsAction();
    // The count is shared through RewardSkillPopup, not kept per item, and is raised first so that
    // the logged number includes this purchase.
    const int collected = ++RewardSkillPopup::numberItemsCollect;
    if (GameEventController* events = GameEventController::Instance()) {
        events->SkillsPopupGetItem(skill->DisplayName);
        events->SkillsPopupGetNumberBuyItem(collected);
        events->SkillsPopupTotalGet();
        events->SkillsPopupGetItemName(skill->DisplayName);
    }
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("sfx_buy");
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UnlockSkillItem, "UnlockSkillItem") {
    type.field("button", &Kivo::UnlockSkillItem::button);
    type.field("skillIconImage", &Kivo::UnlockSkillItem::skillIconImage);
    type.field("checkmark", &Kivo::UnlockSkillItem::checkmark);
    type.field("priceGroup", &Kivo::UnlockSkillItem::priceGroup);
    type.field("priceText", &Kivo::UnlockSkillItem::priceText);
    type.field("colorDisable", &Kivo::UnlockSkillItem::colorDisable);
    type.operation("OnCollect", &Kivo::UnlockSkillItem::OnCollect);
}
