/*
 * Shows a model of the profile's next weapon and unlocks that weapon when the reward is granted.
 * The weapon is not stored here: ShowPreview, Grant and both log hooks each ask the profile again,
 * so they act on whichever weapon is next at the moment of the call. The model itself is built
 * once, from onCreate.
 */
#include "screens/UIWeaponReward.h"

#include <string>

#include "combat/WeaponController.h"
#include "combat/WeaponData.h"
#include "core/GameEventController.h"
#include "core/Profile.h"
#include "core/Utils.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/object/Clone.h"
#include "platform/object/Object.h"
#include "screens/RewardPopup.h"

namespace Kivo {
namespace {

// Null both without a profile and when the profile has no next weapon, so callers need just one
// check.
const WeaponData* NextWeapon() {
    const Profile* profile = Profile::Instance();
    return profile ? profile->NextWeapon() : nullptr;
}

GameEventController* Events() {
    return GameEventController::Instance();
}

}  // namespace

void UIWeaponReward::onCreate() {
    ItemRewardScreen::onCreate();
    ShowPreview();
}

// Without a next weapon or its model the stand stays empty and the offer stands; no-thanks still leads on.
void UIWeaponReward::ShowPreview() {
    const WeaponData* next = NextWeapon();
    if (!next) {
        platform::log::error("Not found next weapon");
        return;
    }
    const std::string name = next->WeaponName();
    const platform::Object* preview = WeaponController::LoadWeaponPreview(name).get();
    if (!preview) {
        platform::log::error("Not found preview " + name);
        return;
    }
    // The model goes under the first child if there is one, otherwise under `rotate` itself. If
    // `rotate` is unset, `stand` is null and no model is made, yet the events and the index step
    // below still run.
    platform::Transform* stand = rotate && rotate->childCount() > 0 ? rotate->child(0) : rotate.get();
    // The loaded preview serves as a template: the layer is set on the clone, which leaves the
    // template unchanged.
    if (stand) Utils::SetLayerRecursively(*platform::instantiate(*preview, &stand->object()), kPreviewLayer);
    if (GameEventController* events = Events()) {
        events->LogEventShowProgressWeapon();
        events->LogEventShowProgressWeapon(name);
    }
    // Reached only past both early returns, so a missing weapon or model leaves the index as it
    // was; otherwise an index of 3 becomes 4.
    if (Profile* profile = Profile::Instance())
        profile->SetWeaponRequirementIndex(profile->WeaponRequirementIndex() + 1);
}

void UIWeaponReward::Init(const platform::Any& /*data*/) {
    if (Profile* profile = Profile::Instance()) profile->ShuffleWeapons();
}

// Makes the same profile call as Decline, but does not rebuild the model on the stand.
void UIWeaponReward::onFrame() {
    if (!platform::Input::keyDown(platform::KeyCode::N)) return;
    if (Profile* profile = Profile::Instance()) profile->SkipWeapon();
}

void UIWeaponReward::Grant() {
    const WeaponData* next = NextWeapon();
    Profile* profile = Profile::Instance();
    if (next && profile) profile->UnlockWeapon(next->WeaponName());
}

void UIWeaponReward::LogTaken() {
    GameEventController* events = Events();
    const WeaponData* next = NextWeapon();
    // With no next weapon both events are dropped, the plain one included, so no event carries an
    // empty name.
    if (!events || !next) return;
    events->LogEventTakenProgressWeapon();
    events->LogEventTakenProgressWeapon(next->WeaponName());
}

void UIWeaponReward::LogWatch() {
    GameEventController* events = Events();
    const WeaponData* next = NextWeapon();
    if (!events || !next) return;
    events->LogEventWatchProgressWeapon();
    events->LogEventWatchProgressWeapon(next->WeaponName());
}

void UIWeaponReward::Decline() {
    if (Profile* profile = Profile::Instance()) profile->SkipWeapon();
}

const std::function<void()>& UIWeaponReward::CompleteAction() const {
    return RewardPopup::weaponRewardCompleteAction;
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UIWeaponReward, "UIWeaponReward") {
    type.inherits<Kivo::ItemRewardScreen>();
    type.field("rotate", &Kivo::UIWeaponReward::rotate);
}
