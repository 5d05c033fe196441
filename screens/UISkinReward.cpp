/*
 * Offers one skin on a preview model and unlocks it in the profile when the reward is granted.
 * Init stores the offered skin in `skin`, and Grant and the two log hooks read that member later,
 * so they depend on Init having run. An opening without a skin still shows the screen, but then
 * Grant unlocks nothing.
 */
#include "screens/UISkinReward.h"

#include <string>

#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/Utils.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/log/Log.h"
#include "screens/RewardPopup.h"
#include "screens/ShopManager.h"
#include "screens/SkinController.h"
#include "screens/SkinData.h"

namespace Kivo {
namespace {

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so the two forms
// can be tried in turn. The match is exact: an empty Any or a const SkinData* ends at nullptr.
SkinData* OfferedSkin(const platform::Any& data) {
    if (const auto* skin = std::any_cast<SkinData*>(&data)) return *skin;
    if (const auto* skin = std::any_cast<platform::Ref<SkinData>>(&data)) return skin->get();
    return nullptr;
}

GameEventController* Events() {
    return GameEventController::Instance();
}

}  // namespace

void UISkinReward::onCreate() {
    ItemRewardScreen::onCreate();
    // The next skin bar aims further on, taken or not.
    if (Profile* profile = Profile::Instance())
        profile->SetSkinRequirementIndex(profile->SkinRequirementIndex() + 1);
    if (skinController) Utils::SetLayerRecursively(skinController->object(), kPreviewLayer);
}

void UISkinReward::Init(const platform::Any& data) {
    if (Profile* profile = Profile::Instance()) profile->ShuffleSkins();
    skin = platform::Ref<SkinData>(OfferedSkin(data));
    if (skinController) skinController->SetSkin(skin.get());
    GameEventController* events = Events();
    if (!events) return;
    events->LogEventShowProgressSkin();
    // Without a skin the named event still goes out, with an empty name.
    events->LogEventShowProgressSkin(skin ? skin->name() : std::string());
}

void UISkinReward::Grant() {
    if (!skin) return;
    if (Profile* profile = Profile::Instance()) profile->UnlockSkin(skin->name(), true);
}

void UISkinReward::LogTaken() {
    GameEventController* events = Events();
    // Stricter than LogWatch: without a skin neither event is logged, and a ShopManager must exist
    // although nothing is called on it.
    if (!events || !ShopManager::Instance() || !skin) return;
    events->LogEventTakenProgressSkin();
    events->LogEventTakenProgressSkin(skin->name());
}

void UISkinReward::LogWatch() {
    GameEventController* events = Events();
    if (!events) return;
    events->LogEventWatchProgressSkin();
    events->LogEventWatchProgressSkin(skin ? skin->name() : std::string());
}

void UISkinReward::UnknownAnswer(RewardedVideoState state) {
    platform::log::error("state: " + std::to_string(static_cast<int>(state)) + " is out of range");
}

// Hands out a reference to the static action, so the caller gets whatever is set there at the
// time.
const std::function<void()>& UISkinReward::CompleteAction() const {
    return RewardPopup::skinRewardCompleteAction;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UISkinReward, "UISkinReward") {
    type.inherits<Kivo::ItemRewardScreen>();
    type.field("rotateCar", &Kivo::UISkinReward::rotateCar);
    type.field("skinController", &Kivo::UISkinReward::skinController);
}
