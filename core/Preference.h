#pragma once
// The player's options, kept in the preference store as integers (1 on, 0 off; any value above 0 reads
// as on). Sound gates every effect and the music; vibration gates the device's vibration. The music
// option is written but never read: music follows the sound option.

#include <string_view>

#include "core/Singleton.h"

namespace Kivo {

class Preference : public Singleton<Preference> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.Preference";

    static constexpr std::string_view OPTION_SFX = "OPTION_SFX";
    static constexpr std::string_view OPTION_MUSIC = "OPTION_MUSIC";
    static constexpr std::string_view OPTION_VIBRATION = "OPTION_VIBRATION";
    static constexpr std::string_view SINGLE_TAP = "SINGLE_TAP";

    // Each setter writes its key at once; the store reaches the disk on its own (pause, focus loss, quit).
    bool SfxOn() const { return sfxOn; }
    void SetSfxOn(bool on);
    bool MusicOn() const { return musicOn; }
    void SetMusicOn(bool on);
    bool VibrationOn() const { return vibrationOn; }
    void SetVibrationOn(bool on);

    // Reads the sound and vibration options, both on when never set.
    void onCreate() override;

    bool sfxOn = true;
    bool musicOn = true;
    bool vibrationOn = true;
};

}  // namespace Kivo
