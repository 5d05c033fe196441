/*
 * Loads the skin and weapon records that the profile names and holds them for the level. Creation
 * publishes the instance and loads the skin only; the weapon waits for a call of
 * UpdateCurrentWeapon. Without a profile both updates return early and keep the records already
 * held.
 */
#include "level/GameplayData.h"

#include "core/Config.h"
#include "core/Profile.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/Resources.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void GameplayData::onCreate() {
    Instance = platform::Ref<GameplayData>(this);
    UpdateCurrentSkin();
}

void GameplayData::UpdateCurrentSkin() {
    const Profile* profile = Profile::Instance();
    if (!profile) return;
    std::string skin = profile->CurrentSkin();
    // The match is anywhere in the id and replaces all of it: with character index 5, "baby2"
    // loads "Skins/baby5".
    if (skin.find("baby") != std::string::npos) skin = "baby" + std::to_string(Config::CharacterIndex());
    CurrentSkin = platform::Resources::load<SkinData>("Skins/" + skin);
}

void GameplayData::UpdateCurrentWeapon() {
    const Profile* profile = Profile::Instance();
    if (!profile) return;
    CurrentWeapon = platform::Resources::load<WeaponData>("Data/" + profile->CurrentWeapon());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::GameplayData, "GameplayData") {
    type.field("RandomRedmanColors", &Kivo::GameplayData::RandomRedmanColors);
    type.field("TestSkin", &Kivo::GameplayData::TestSkin);
    type.field("TestWeapon", &Kivo::GameplayData::TestWeapon);
    type.field("babyTemplate", &Kivo::GameplayData::babyTemplate);
    type.staticInstance(&Kivo::GameplayData::Instance);
}
