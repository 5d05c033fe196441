/*
 * Shows a failed level's progress and leads out of it by one of four ways. Enabling resets the
 * popup, pops the lose button in and starts the marker's slide back to the first dot. The exits
 * then replay the chapter, replay through Replay(true), or revive with a squad of 3, freely or
 * after a watched advertisement. They share the leaving flag through Leave, so the first exit to
 * claim it wins and later ones do nothing.
 */
#include "screens/LoseVariant.h"

#include "core/Ads.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneManager.h"
#include "level/Gameplay.h"
#include "level/GameplayScene.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/tween/TransformTweens.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ChapterProgress.h"

namespace Kivo {
namespace {

constexpr int kMarkerChild = 3;
constexpr int kFullSquad = 3;
constexpr int kFirstBossLevel = 5;
constexpr int kChapterLevels = 7;
constexpr int kBossDot = 6;
constexpr float kButtonDelay = 2.0f;
constexpr float kPopDuration = 0.5f;
constexpr float kMarkerDelay = 1.0f;
constexpr float kMarkerSlide = 1.0f;

int profileLevel() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->Level() : 1;
}

void closePopup() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
}

}  // namespace

// True for levels 5, 12, 19 and so on: level 12 gives (12 - 5) % 7 = 0, while level 6 gives 1.
bool LoseVariant::BossDot(int level) {
    return level == kFirstBossLevel ||
           (level > kFirstBossLevel && (level - kFirstBossLevel) % kChapterLevels == 0);
}

void LoseVariant::onEnable() {
    // Cleared on every enable; otherwise a popup shown again after an exit would refuse all its
    // buttons.
    leaving = false;
    if (GameEventController* events = GameEventController::Instance())
        events->LogEvent_LevelFail(profileLevel());
    if (platform::Object* arrow = Arrow()) arrow->setActive(false);
    if (loseButton) {
        platform::Ref<platform::Transform> button(&loseButton->transform());
        button->setLocalScale(platform::Vec3::zero());
        // The button stays at zero scale for 2 s and is full size after 2.5 s.
        platform::tween::scaleTo(button, 1.0f, kPopDuration)
            .setDelay(kButtonDelay)
            .setEase(platform::Ease::OutBack);
    }
    SlideMarker();
    ShowDots();
    ShowBossAvatar(bossAvatarsShow);
    SetupExtra();
}

void LoseVariant::ShowDots() {
    const Profile* profile = Profile::Instance();
    if (!profile || listStep.empty()) return;
    ShowChapterDots(listStep, profile->Level(), profile->ProgressLevel(), kMarkerChild);
    if (BossDot(profile->Level()))
        if (platform::Object* marker = ChildObject(listStep.back().get(), kMarkerChild))
            marker->setActive(true);
}

void LoseVariant::SlideMarker() {
    const Profile* profile = Profile::Instance();
    if (!profile || listStep.empty()) return;
    int index = CurrentDot(profile->Level(), profile->ProgressLevel());
    // Level 5 overrides the computed dot with index 6, the seventh. The bound check below then
    // needs seven dots; with fewer there is no slide, and the arrow stays hidden.
    if (profile->Level() == kFirstBossLevel) index = kBossDot;
    if (index >= static_cast<int>(listStep.size())) return;
    platform::Object* marker = ChildObject(listStep[static_cast<std::size_t>(index)].get(), kMarkerChild);
    platform::Object* first = ChildObject(listStep.front().get(), kMarkerChild);
    if (!marker || !first) return;
    platform::Ref<platform::Transform> moving(&marker->transform());
    platform::Ref<platform::Transform> target(&first->transform());
    platform::Ref<LoseVariant> self(this);
    // The marker rests for 1 s and slides for 1 s, so the arrow takes its place about 2 s after
    // enabling. The target's position is read when the slide starts, not now.
    platform::tween::delayedCall(kMarkerDelay, [self, moving, target] {
        if (!moving || !target) return;
        platform::tween::move(moving, target->position(), kMarkerSlide).onComplete([self, moving] {
            LoseVariant* popup = self.get();
            platform::Object* arrow = popup ? popup->Arrow() : nullptr;
            // Checked before the marker is hidden, so without an arrow the marker stays visible on
            // the first dot.
            if (!arrow) return;
            if (moving) moving->object().setActive(false);
            arrow->setActive(true);
        });
    }).link(self);
}

// Tests and claims the exit in one step: the first call returns true, and later ones false until
// the next enable.
bool LoseVariant::Leave() {
    if (leaving) return false;
    leaving = true;
    return true;
}

void LoseVariant::OnLoseProgress() {
    if (!Leave()) return;
    GameEventController* events = GameEventController::Instance();
    const Profile* profile = Profile::Instance();
    if (events) {
        events->LogEvent_LevelFail_ReplayClick(profileLevel());
        if (profile)
            events->LogEventLoseProgressClickAfterNumberRevive(profileLevel(), fail,
                                                               profile->FailSceneReviveCount());
    }
    if (GameplayScene* screen = GameplayScene::Instance.get()) screen->ReplayChapter();
    closePopup();
}

void LoseVariant::OnGemReplayButtonClick() {
    if (!Leave()) return;
    if (GameplayScene* screen = GameplayScene::Instance.get()) screen->Replay(true);
    closePopup();
}

void LoseVariant::OnFreeRevive() {
    if (!Leave()) return;
    // Both revives close the popup before the squad returns, while the replays start their work
    // first and close afterwards.
    closePopup();
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->Revive(kFullSquad);
}

void LoseVariant::OnAdsReviveButtonClicked() {
    // Only looks at the flag without claiming it, so an advertisement that isn't watched to the
    // end leaves the other exits open. OnAdsRevived makes the claim, and gives up if another exit
    // was taken meanwhile.
    if (leaving) return;
    Ads* ads = Ads::Instance();
    if (!ads) return;
    platform::Ref<LoseVariant> self(this);
    ads->ShowRewardedVideo(ZRVRVPositionName::RV_Get_Revive, [self](RewardedVideoState state) {
        if (LoseVariant* popup = self.get(); popup && state == RewardedVideoState::Watched)
            popup->OnAdsRevived();
    });
}

void LoseVariant::OnAdsRevived() {
    if (!Leave()) return;
    if (Profile* profile = Profile::Instance()) {
        profile->SetNumberRevive(profile->NumberRevive() + 1);
        // Raised before the events are sent, while FailSceneReviveCount is raised after them.
        // Starting with both at 0, the second event carries 0 revives and 1 by advertisement, so
        // moving either line changes the reported numbers.
        profile->SetFailSceneReviveByAdsCount(profile->FailSceneReviveByAdsCount() + 1);
        if (GameEventController* events = GameEventController::Instance()) {
            events->LogEventNumberReviveClick(profile->Level(), fail, profile->FailSceneReviveCount());
            events->LogEventNumberReviveClickByAdsSuccess(profile->Level(), fail,
                                                          profile->FailSceneReviveCount(),
                                                          profile->FailSceneReviveByAdsCount());
        }
        profile->SetFailSceneReviveCount(profile->FailSceneReviveCount() + 1);
    }
    closePopup();
    if (Gameplay* gameplay = Gameplay::Instance.get()) gameplay->Revive(kFullSquad);
}

}  // namespace Kivo

// OnAdsRevived is not among the operations: it follows a watched advertisement, not a direct
// press.
MEADOWRAID_TYPE(Kivo::LoseVariant, "LoseVariant") {
    type.inherits<Kivo::Popup>();
    type.field("loseButton", &Kivo::LoseVariant::loseButton);
    type.field("listStep", &Kivo::LoseVariant::listStep);
    type.field("bossAvatarsShow", &Kivo::LoseVariant::bossAvatarsShow);
    type.field("reviveGem", &Kivo::LoseVariant::reviveGem);
    type.field("fail", &Kivo::LoseVariant::fail);
    type.operation("OnLoseProgress", &Kivo::LoseVariant::OnLoseProgress);
    type.operation("OnGemReplayButtonClick", &Kivo::LoseVariant::OnGemReplayButtonClick);
    type.operation("OnFreeRevive", &Kivo::LoseVariant::OnFreeRevive);
    type.operation("OnAdsReviveButtonClicked", &Kivo::LoseVariant::OnAdsReviveButtonClicked);
}
