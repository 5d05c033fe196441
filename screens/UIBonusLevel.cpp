/*
 * Moves the player past a bonus level and offers it back for a rewarded video. SkipBonusLevel()
 * raises the profile's level by one and opens this popup; PlayBonusLevel() takes that one off
 * again once the video was watched, so the two have to stay inverse to each other. When the popup
 * starts, a routine loads the picture and brings in the two buttons one after the other. Declining
 * only closes the popup and leaves the level as raised.
 */
#include "screens/UIBonusLevel.h"

#include "core/Ads.h"
#include "core/AssetManager.h"
#include "core/Config.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"

namespace Kivo {
namespace {

platform::Ref<platform::Transform> transformOf(const platform::Ref<platform::ui::Button>& button) {
    return button ? platform::Ref<platform::Transform>(&button->transform()) : platform::Ref<platform::Transform>();
}

void hide(const platform::Ref<platform::Transform>& transform) {
    if (transform) transform->setLocalScale(platform::Vec3::zero());
}

void growIn(const platform::Ref<platform::Transform>& transform) {
    if (transform)
        platform::tween::scaleTo(transform, 1.0f, UIBonusLevel::kGrowDuration).setEase(platform::Ease::InQuad);
}

}  // namespace

bool UIBonusLevel::SkipBonusLevel() {
    Config* config = Config::Instance();
    AssetManager* assets = AssetManager::Instance();
    SceneManager* navigator = SceneManager::Instance();
    // Checked before the level changes, so a false return means that nothing was touched.
    if (!config || !config->ExperiementManager().WatchAdsToPlayBonus() || !assets || !navigator) return false;
    if (!assets->IsBonusLevel()) return false;
    // Profile level 7 becomes 8 here, and BonusLevel(8) later gives 7 again.
    if (Profile* profile = Profile::Instance()) profile->SetLevel(profile->Level() + 1);
    navigator->OpenScene(SceneID::Gameplay);
    navigator->OpenPopup(SceneID::BonusLevelPopup);
    return true;
}

void UIBonusLevel::onStart() {
    startRoutine(PopInButtons());
}

platform::Routine UIBonusLevel::PopInButtons() {
    LoadCapture();
    const platform::Ref<platform::Transform> play = transformOf(playButton);
    const platform::Ref<platform::Transform> nothank = transformOf(nothankButton);
    // Both shrink to zero before the wait; otherwise the second button would stand at full size
    // until its turn.
    hide(play);
    hide(nothank);
    growIn(play);
    // Play is full size about 1 second in; no thanks starts at 2 and is done at about 3.
    co_await platform::wait::seconds(kNothankDelay);
    growIn(nothank);
}

void UIBonusLevel::LoadCapture() {
    platform::ui::Image* picture = capture.get();
    if (!picture) return;
    const AssetManager* assets = AssetManager::Instance();
    picture->setSprite(assets ? assets->GetCapture() : nullptr);
}

void UIBonusLevel::OnPlayClick() {
    Ads* ads = Ads::Instance();
    if (!ads) return;
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_Get_SpecialLevel,
                           [self = platform::refTo(this)](RewardedVideoState state) {
                               // The popup may be gone when the video ends, so the callback holds
                               // a Ref and tests it.
                               UIBonusLevel* popup = self.get();
                               if (popup && state == RewardedVideoState::Watched) popup->PlayBonusLevel();
                           });
}

void UIBonusLevel::PlayBonusLevel() {
    // Set before the reload, so the gameplay scene starts again with the bonus level in the
    // profile.
    if (Profile* profile = Profile::Instance()) profile->SetLevel(BonusLevel(profile->Level()));
    SceneManager* navigator = SceneManager::Instance();
    if (!navigator) return;
    navigator->ReloadScene(SceneID::Gameplay);
    navigator->CloseScene(SceneID::Home);
    navigator->ClosePopup();
}

void UIBonusLevel::OnNothankClick() {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->ClosePopup();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UIBonusLevel, "UIBonusLevel") {
    type.inherits<Kivo::Popup>();
    type.field("capture", &Kivo::UIBonusLevel::capture);
    type.field("playButton", &Kivo::UIBonusLevel::playButton);
    type.field("nothankButton", &Kivo::UIBonusLevel::nothankButton);
    type.operation("OnPlayClick", &Kivo::UIBonusLevel::OnPlayClick);
    type.operation("OnNothankClick", &Kivo::UIBonusLevel::OnNothankClick);
    type.operation("LoadCapture", &Kivo::UIBonusLevel::LoadCapture);
}
