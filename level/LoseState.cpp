/*
 * Entering this state silences the level, reports the loss, moves the counters on Profile and
 * Gameplay forward and schedules the popup, then returns. The popup is chosen only when the
 * delayed call fires, so OpenLosePopup reads the config and the revive count as they stand at that
 * moment. A missing singleton skips its own step and leaves the rest running.
 */
#include "level/LoseState.h"

#include "core/AssetManager.h"
#include "core/Config.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "core/SoundManager.h"
#include "level/Gameplay.h"
#include "platform/time/Time.h"
#include "platform/tween/Tween.h"
#include "publisher/ZRVSDKManager.h"

namespace Kivo {
namespace {

// The squad's end plays out before the popup; real time, so slow motion does not stretch it.
constexpr float kPopupDelay = 1.5f;

void openPopup(SceneID id) {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->OpenPopup(id);
}

}  // namespace

void LoseState::Enter() {
    if (SceneManager* scenes = SceneManager::Instance()) scenes->ClosePopup();
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic1();
        sound->StopMusic3();
    }
    Profile* profile = Profile::Instance();
    // Without a profile the loss is reported for level 1.
    const int level = profile ? profile->Level() : 1;
    if (ZRVSDKManager* sdk = ZRVSDKManager::Instance()) sdk->LevelEnd(level, Zorva::StageResult::StageFail);
    GameEventController* events = GameEventController::Instance();
    if (const Gameplay* gameplay = Gameplay::Instance.get())
        if (events) events->LoseLevelTime(gameplay->LevelPlayTime());
    // Restarted after LoseLevelTime has been given the play time of the attempt that just ended.
    Gameplay::StartPlayTime = platform::Time::realTime();
    if (profile) profile->SetPlayCount(profile->PlayCount() + 1);
    // Linked to the level, so a reload in the meantime opens no popup over the next one.
    platform::tween::delayedCall(kPopupDelay, &LoseState::OpenLosePopup, true).link(Gameplay::Instance);
    // Counts a failure only while DieCount is still 0: three losses without a reset between them
    // add 3 to DieCount but 1 to FailCountByLevel.
    if (Gameplay::DieCount == 0) ++Gameplay::FailCountByLevel;
    ++Gameplay::DieCount;
    if (events) events->LogEventFailCountByLevel(Gameplay::FailCountByLevel);
}

void LoseState::OpenFreeReviveScene() {
    openPopup(SceneID::LosePopupFree);
}

void LoseState::OpenLosePopup() {
    const Config* config = Config::Instance();
    const Profile* profile = Profile::Instance();
    const bool revive = config && config->ReviveEnabled();
    const int revives = profile ? profile->ReviveChapterCount() : 0;
    // The first match wins, so in the first chapter with revives enabled the C and D switches are
    // not looked at.
    if (AssetManager::FirstChapter() && revive) {
        openPopup(SceneID::LosePopupFree);
    } else if (config && config->ReviveChapterC()) {
        // This branch ignores ReviveEnabled: a count of 0 opens the free popup, 1 or more opens
        // LosePopupC.
        openPopup(revives <= 0 ? SceneID::LosePopupFree : SceneID::LosePopupC);
    } else if (config && config->ReviveChapterD()) {
        openPopup(SceneID::LosePopup4);
    } else if (revives <= 0 && revive) {
        openPopup(SceneID::LosePopupFree);
    } else {
        openPopup(SceneID::LosePopup);
    }
}

}  // namespace Kivo
