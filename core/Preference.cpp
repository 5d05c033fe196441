/*
 * Keeps the options in memory for cheap reads and copies each change into the preference store
 * under its own key, so a setter updates both together.
 */
#include "core/Preference.h"

#include "platform/assets/TypeRegistry.h"
#include "platform/prefs/PrefStore.h"

namespace Kivo {
namespace {

void store(std::string_view key, bool on) {
    platform::PrefStore::setInt(key, on ? 1 : 0);
}

}  // namespace

void Preference::onCreate() {
    sfxOn = platform::PrefStore::getInt(OPTION_SFX, 1) > 0;
    vibrationOn = platform::PrefStore::getInt(OPTION_VIBRATION, 1) > 0;
}

void Preference::SetSfxOn(bool on) {
    sfxOn = on;
    store(OPTION_SFX, on);
}

void Preference::SetMusicOn(bool on) {
    musicOn = on;
    store(OPTION_MUSIC, on);
}

void Preference::SetVibrationOn(bool on) {
    vibrationOn = on;
    store(OPTION_VIBRATION, on);
}

}  // namespace Kivo

// Registered without fields: the values come from the store, not from content.
MEADOWRAID_TYPE(Kivo::Preference, "Preference") {}
