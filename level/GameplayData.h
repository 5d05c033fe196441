#pragma once
// The level's dressing: the skin and weapon records the squad wears, and the guards' random tints. It sits
// in the gameplay scene, so a fresh level load reads the profile's choice anew; the shops and the profile
// refresh it when the choice changes mid-level.

#include <string>
#include <vector>

#include "combat/WeaponData.h"
#include "platform/math/Color.h"
#include "platform/object/Component.h"
#include "platform/object/Ref.h"
#include "screens/SkinData.h"

namespace platform {
class Object;
}

namespace Kivo {

class GameplayData : public platform::Behaviour {
public:
    static inline platform::Ref<GameplayData> Instance;

    // Sets Instance and reads the profile's skin.
    void onCreate() override;

    // Every default baby skin is worn as this build's character ("baby5"); other skins by their id. Null
    // when the content has no such skin.
    void UpdateCurrentSkin();
    // The record "Data/" + the profile's weapon; null when missing.
    void UpdateCurrentWeapon();

    // Editor-set.
    std::vector<platform::Color> RandomRedmanColors;
    std::string TestSkin;
    std::string TestWeapon;
    platform::Ref<platform::Object> babyTemplate;  // the babies a rune adds to the squad

    platform::Ref<SkinData> CurrentSkin;
    platform::Ref<WeaponData> CurrentWeapon;  // nothing reads it
};

}  // namespace Kivo
