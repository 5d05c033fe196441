/*
 * Completes one variant of the lose popup: each setup decides whether the coin replay can be
 * tapped, starts the spinner turning and starts a routine that follows whether an advertisement is
 * ready. The spinner's turn is never paused; the routine merely shows or hides it.
 */
#include "screens/UILose4.h"

#include "core/Ads.h"
#include "core/Profile.h"
#include "level/Gameplay.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/object/Transform.h"
#include "platform/routine/Wait.h"
#include "platform/tween/TransformTweens.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "screens/ChapterProgress.h"

namespace Kivo {
namespace {

constexpr float kAdsPollInterval = 1.0f;
constexpr float kSpinnerTurn = 1.5f;

}  // namespace

platform::Object* UILose4::Arrow() const {
    return arrowImage ? &arrowImage->object() : nullptr;
}

void UILose4::SetupExtra() {
    const Gameplay* gameplay = Gameplay::Instance.get();
    const Profile* profile = Profile::Instance();
    const int saved = profile ? profile->CoinAmount() : 0;
    const int earned = gameplay ? gameplay->CoinEarnedAmount : 0;
    // The saved coins alone must exceed the price: at a price of 300 with nothing earned, 300
    // saved keeps the button off and 301 turns it on.
    if (gemReplayButton) gemReplayButton->setInteractable(saved > reviveGem && earned + saved >= reviveGem);
    if (platform::Object* spinner = ChildObject(adsReviveIcon ? &adsReviveIcon->object() : nullptr, 0)) {
        platform::Ref<platform::Transform> turning(&spinner->transform());
        // Ends an earlier endless turn, so that a repeated setup does not leave two running on one
        // child.
        platform::tween::killAll(turning);
        platform::tween::localRotateBy(turning, {0, 0, 359.9f}, kSpinnerTurn)
            .setEase(platform::Ease::Linear)
            .setLoops(-1);
    }
    startRoutine(PollAds());
}

platform::Routine UILose4::PollAds() {
    while (true) {
        const bool ready = Ads::RewardedVideoReady();
        if (adsReviveIcon) {
            // Switches off the image and not its object: the spinner is a child and would vanish
            // with it.
            adsReviveIcon->setEnabled(ready);
            if (platform::Object* spinner = ChildObject(&adsReviveIcon->object(), 0))
                spinner->setActive(!ready);
        }
        if (adsReviveButton) adsReviveButton->setInteractable(ready);
        co_await platform::wait::seconds(kAdsPollInterval);
    }
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UILose4, "UILose4") {
    type.inherits<Kivo::LoseVariant>();
    type.field("gemReplayButton", &Kivo::UILose4::gemReplayButton);
    type.field("adsReviveButton", &Kivo::UILose4::adsReviveButton);
    type.field("adsReviveIcon", &Kivo::UILose4::adsReviveIcon);
    type.field("arrowImage", &Kivo::UILose4::arrowImage);
}
