/*
 * Binds one tap listener to the button on the same object at start; a tap reads the balance and
 * writes it back raised, and does nothing without a profile.
 */
#include "screens/AddCoinButton.h"

#include "core/Profile.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/ui/Button.h"

namespace Kivo {

void AddCoinButton::onStart() {
    platform::ui::Button* button = getComponent<platform::ui::Button>();
    if (!button) return;
    button->onClick.addListener([] {
        if (Profile* profile = Profile::Instance()) profile->SetCoinAmount(profile->CoinAmount() + kCoins);
    });
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::AddCoinButton, "AddCoinButton") {}
