/*
 * Entry picks the music by whether the level's field is a boss field and logs whether sound can be
 * heard; after that each Execute passes the frame on to the current level. The gameplay object and
 * its level are looked up anew each time, and a frame without them does nothing.
 */
#include "level/PlayState.h"

#include "core/Analytics.h"
#include "core/Preference.h"
#include "core/SoundManager.h"
#include "level/Field.h"
#include "level/Gameplay.h"
#include "level/Level.h"
#include "platform/device/Device.h"

namespace Kivo {
namespace {

bool bossLevel(const Gameplay& gameplay) {
    const Level* level = gameplay.Level();
    return level && level->Field() && level->Field()->IsBoss();
}

bool soundHeard() {
    // Missing preferences count as sound off, as does a muted device.
    const Preference* preference = Preference::Instance();
    return preference && preference->SfxOn() && !platform::Device::isMuted();
}

}  // namespace

void PlayState::Enter() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    if (SoundManager* sound = SoundManager::Instance()) {
        if (gameplay && bossLevel(*gameplay)) {
            sound->PlayMusic3();
        } else {
            sound->StopAllMusic();
            sound->PlayMusic1();
        }
    }
    if (Analytics* analytics = Analytics::Instance())
        analytics->LogEvent(soundHeard() ? "sound_play_on" : "sound_play_off");
}

void PlayState::Execute() {
    if (const Gameplay* gameplay = Gameplay::Instance.get())
        if (Level* level = gameplay->Level()) level->DoFrame();
}

}  // namespace Kivo
