/*
 * Turns a tap on a draw pick into a chosen skill and a started level. OnCollect is the gate: a
 * free pick goes straight to Collect, an advertisement pick gets there from the video's callback.
 * Collect lets Equip record and report the choice, then shows the level's UI and starts the squad,
 * while the draw closes on its own delay. The rewarded flag, set in Equip, keeps one pick from
 * being taken twice. Init has to supply a skill first, since a tap without one is ignored.
 */
#include "screens/RewardSkillItem.h"

#include <algorithm>

#include "core/Ads.h"
#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Object.h"
#include "platform/object/Transform.h"
#include "platform/render/RenderWorld.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/GachaController.h"
#include "screens/GachaPopup.h"
#include "screens/RewardSkill.h"

namespace Kivo {
namespace {

constexpr float kGreyFade = 0.1f;
constexpr float kIconDrop = 100.0f;
constexpr float kIconShrink = 0.7f;
constexpr float kCloseDelay = 0.55f;

void setActive(platform::Object* object, bool active) {
    if (object) object->setActive(active);
}

void closeDraw() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
}

}  // namespace

void RewardSkillItem::onCreate() {
    button = platform::Ref<platform::ui::Button>(getComponent<platform::ui::Button>());
    // The listener holds a Ref and looks the item up at tap time, so a tap that arrives after the
    // item is gone does nothing.
    platform::Ref<RewardSkillItem> self(this);
    if (button)
        button->onClick.addListener([self] {
            if (RewardSkillItem* item = self.get()) item->OnCollect();
        });
}

// The advertisement or free look is settled here and kept in collectByAds, so a later change in
// the profile shows only after another Init. Without a profile the pick counts as free. A null
// skill clears the stored one and leaves the look as it was.
void RewardSkillItem::Init(RewardSkill* skill) {
    rewardSkill = platform::Ref<RewardSkill>(skill);
    if (!skill) return;
    if (GachaController* controller = GachaController::Instance(); controller && skillIconImage)
        skillIconImage->setSprite(controller->GetSkillItemIcon(skill->ItemType));
    const Profile* profile = Profile::Instance();
    collectByAds = profile && profile->IsAdsSkillItem(skill->ItemType);
    setActive(adsGroup.get(), collectByAds);
    setActive(freeGroup.get(), !collectByAds);
}

void RewardSkillItem::OnCollect() {
    if (rewarded || !rewardSkill) return;
    if (!collectByAds) {
        Collect();
        return;
    }
    Ads* ads = Ads::Instance();
    // Without the advertisement service the pick is not taken and stays available.
    if (!ads) return;
    platform::Ref<RewardSkillItem> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_Get_Skill, [self](RewardedVideoState state) {
        RewardSkillItem* item = self.get();
        // A reward that comes back after another pick has closed the draw's picks grants nothing.
        if (!item || state != RewardedVideoState::Watched || item->rewarded) return;
        // DisableButton switches the button off but leaves rewarded false, so the rewarded test
        // above does not catch a pick that was closed that way.
        if (item->button && !item->button->enabled()) return;
        setActive(item->adsGroup.get(), false);
        item->Collect();
    });
}

// Equip comes first because it puts the kind in the profile's list of skills in use, which has to
// be filled before the squad starts.
void RewardSkillItem::Collect() {
    Equip();
    const Config* config = Config::Instance();
    if (config && config->ShowSkillOneTime())
        if (GachaController* controller = GachaController::Instance())
            controller->SetSkillCollected(rewardSkill.get());
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->ShowUI();
    if (BabyGroup* squad = BabyGroup::Instance.get()) squad->StartGame();
}

// Has no check of its own against a second call; OnCollect does that. Calling it twice directly
// would use up the item and report the events twice.
void RewardSkillItem::Equip() {
    RewardSkill* skill = rewardSkill.get();
    if (!skill) return;
    const SkillItemType kind = skill->ItemType;
    if (SoundManager* sound = SoundManager::Instance()) sound->PlaySFX("item_pick");
    Profile* profile = Profile::Instance();
    if (profile) profile->UseSkillItem(kind);
    // Set before OnCollectAction runs, so a handler that leads back into OnCollect is turned away.
    rewarded = true;
    if (OnCollectAction) OnCollectAction();
    if (profile) {
        if (kind == SkillItemType::RangedWeapon1) profile->OnPickRangedWeapon1();
        std::vector<SkillItemType>& using_ = profile->UsingSkills();
        // The list holds a kind at most once through this path: picking one that is already in it
        // leaves the list unchanged.
        if (std::find(using_.begin(), using_.end(), kind) == using_.end()) using_.push_back(kind);
    }
    // A replay sends four events (get, replay get, replay total, total); a first play sends three
    // (get, first time, total).
    if (GameEventController* events = GameEventController::Instance()) {
        events->SkillsGachaGet(skill->DisplayName);
        if (GameEventController::Replay) {
            events->SkillsGachaReplayGet(skill->DisplayName);
            events->SkillsGachaReplayTotalGet(skill->DisplayName);
        } else {
            events->SkillsGachaGetFirstTimeShow(skill->DisplayName);
        }
        events->SkillsGachaTotalGet(skill->DisplayName);
    }
    if (button) button->setEnabled(false);
    if (kind == SkillItemType::BonusGem) {
        if (skillIconImage)
            platform::tween::colorTo(platform::Ref<platform::ui::Graphic>(skillIconImage.get()),
                                     platform::Color::gray(), kGreyFade);
        // ItemType is editor-set and apart from the asset's class, so the cast confirms that the
        // asset really has gems to draw. If it does not, or there is no draw, the popup closes at
        // once without coins.
        const auto* coins = dynamic_cast<const BonusGemRewardSkill*>(skill);
        GachaPopup* draw = GachaPopup::Instance.get();
        if (coins && draw) {
            draw->CollectGemAnimation(transform().position(), coins->GetBonusGem());
        } else {
            closeDraw();
        }
        return;
    }
    FlyIconAway();
    // The icon's flight takes 0.3 s, so the close at 0.55 s leaves 0.25 s after it. The callback
    // captures nothing and does not depend on the item still existing.
    platform::tween::delayedCall(kCloseDelay, [] { closeDraw(); });
}

// Moves, shrinks and fades the icon over the same equipTime, so the three end together. On a
// screen 1080 wide, an icon at height 900 heads for (540, 800) at 0.7 of its scale. Without a
// render world it keeps its x and only drops.
void RewardSkillItem::FlyIconAway() {
    platform::ui::Image* icon = skillIconImage.get();
    if (!icon) return;
    platform::Ref<platform::Transform> flying(&icon->transform());
    const platform::RenderWorld* world = platform::RenderWorld::current();
    const float middle = world ? static_cast<float>(world->screenWidth()) * 0.5f : flying->position().x;
    platform::tween::move(flying, {middle, flying->position().y - kIconDrop, 0.0f}, equipTime);
    platform::tween::scaleTo(flying, flying->localScale() * kIconShrink, equipTime);
    platform::tween::fadeTo(platform::Ref<platform::ui::Graphic>(icon), 0.0f, equipTime);
}

// Blocks the pick without marking it as rewarded. The button inside adsGroup is separate from the
// item's own, so both are handled.
void RewardSkillItem::DisableButton() {
    if (button) button->setEnabled(false);
    if (platform::Object* ads = adsGroup.get())
        if (auto* adsButton = ads->getComponentInChildren<platform::ui::Button>(true))
            adsButton->setInteractable(false);
}

}  // namespace Kivo

// Only the editor-set references are registered; the skill, the button and the advertisement flag
// are filled in at run time by Init and onCreate.
MEADOWRAID_TYPE(Kivo::RewardSkillItem, "RewardSkillItem") {
    type.field("skillIconImage", &Kivo::RewardSkillItem::skillIconImage);
    type.field("adsGroup", &Kivo::RewardSkillItem::adsGroup);
    type.field("freeGroup", &Kivo::RewardSkillItem::freeGroup);
    type.operation("OnCollect", &Kivo::RewardSkillItem::OnCollect);
}
