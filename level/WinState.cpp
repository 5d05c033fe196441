/*
 * Closes a won level: it stops the music, settles the counters, ends the squad's game, logs the
 * result and opens the next screen. It relies on the profile level having been raised before it is
 * entered.
 */
#include "level/WinState.h"

#include <string>

#include "core/Analytics.h"
#include "core/Config.h"
#include "core/Profile.h"
#include "core/SoundManager.h"
#include "level/BabyGroup.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/time/Time.h"
#include "screens/GachaController.h"
#include "screens/UILose.h"

namespace Kivo {
namespace {

void resetFailScene(Profile& profile) {
    profile.SetFailSceneAppearCount(0);
    profile.SetFailSceneReviveCount(0);
    profile.SetFailSceneReviveByAdsCount(0);
    profile.SetFailSceneReviveByGemCount(0);
}

}  // namespace

void WinState::Enter() {
    if (SoundManager* sound = SoundManager::Instance()) {
        sound->StopMusic1();
        sound->StopMusic3();
    }
    Profile* profile = Profile::Instance();
    if (profile) profile->SetPlayCount(profile->PlayCount() + 1);
    UILose::ReviveCount = 0;
    if (BabyGroup* group = BabyGroup::Instance.get()) group->GameEnd();
    if (profile) resetFailScene(*profile);
    Gameplay* gameplay = Gameplay::Instance.get();
    const Level* level = gameplay ? gameplay->Level() : nullptr;
    // The profile level was raised by the win: the finished level is one below.
    const std::string finished = std::to_string((profile ? profile->Level() : 1) - 1);
    // With no level loaded this is false, so the event logged is the one for all runes picked.
    const bool runesLeft = level && level->NumberPowerUp() != 0;
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent(runesLeft ? "level_" + finished + "_false"
                                      : "level_" + finished + "_pickallrune_true");
    // With a reward-skill switch on, the unlock popup may come first; it leads on to the reward screen.
    const Config* config = Config::Instance();
    GachaController* draw = GachaController::Instance();
    const bool skillsOn = config && (config->ShowSkillEveryReplay() || config->ShowSkillOneTime());
    // The popup is requested only when a switch is on and the controller exists. If it is refused
    // or never asked for, the reward screen opens directly, so just one of the two is opened here.
    if (!(skillsOn && draw && draw->RequestShowRewardSkill()) && gameplay) gameplay->ShowRewardUI();
    Gameplay::StartPlayTime = platform::Time::realTime();
    // Read before DieCount is cleared on the next line: a win without a death wipes the level's
    // fail count, and a win after one or more deaths keeps it.
    if (Gameplay::DieCount < 1) Gameplay::FailCountByLevel = 0;
    Gameplay::DieCount = 0;
}

}  // namespace Kivo
