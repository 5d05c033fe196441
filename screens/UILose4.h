#pragma once
// The lose popup of the fourth revive experiment (its switch is off in this build): no coin revive, a
// replay of the level for those holding more than 300 coins, an advertisement revive, and the chapter
// replay behind its lose button. Its marker turns into an arrow where it lands.

#include "platform/routine/Routine.h"
#include "screens/LoseVariant.h"

namespace Kivo {

class UILose4 : public LoseVariant {
public:
    // Editor-set.
    platform::Ref<platform::ui::Button> gemReplayButton;
    platform::Ref<platform::ui::Button> adsReviveButton;
    platform::Ref<platform::ui::Image> adsReviveIcon;  // its first child is the loading spinner
    platform::Ref<platform::ui::Image> arrowImage;

protected:
    platform::Object* Arrow() const override;
    void SetupExtra() override;

private:
    platform::Routine PollAds();
};

}  // namespace Kivo
