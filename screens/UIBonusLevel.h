#pragma once
// The bonus-level popup. When the level after a win is a bonus level, the reward screen and the chest
// room skip it: the player goes on with the level after it, and this popup, over that level, offers the
// skipped bonus level for a rewarded advertisement. Watching it brings the player back to the bonus
// level; declining leaves the bonus level behind for good.
//
// It opens only while the experiment switch WatchAdsToPlayBonus is on.

#include "core/Popup.h"
#include "platform/object/Ref.h"
#include "platform/routine/Routine.h"

namespace platform::ui {
class Button;
class Image;
}  // namespace platform::ui

namespace Kivo {

class UIBonusLevel : public Popup {
public:
    static constexpr float kGrowDuration = 1.0f;
    // Game seconds before "no thanks" grows in: the offer is seen first.
    static constexpr float kNothankDelay = 2.0f;

    // The level the player goes back to for the bonus: the one before the level the profile now holds.
    static int BonusLevel(int profileLevel) { return profileLevel - 1; }
    // On the way from a won level to the next: with the switch on and the profile's level a bonus level,
    // skips it (the profile moves on by one), opens the gameplay scene on the level after it and this
    // popup over it, and tells so. Otherwise does nothing.
    static bool SkipBonusLevel();

    // Editor-set.
    platform::Ref<platform::ui::Image> capture;  // the bonus level's picture
    platform::Ref<platform::ui::Button> playButton;
    platform::Ref<platform::ui::Button> nothankButton;

    void onStart() override;

    // Bound in the editor.
    void OnPlayClick();
    void OnNothankClick();
    void LoadCapture();

private:
    platform::Routine PopInButtons();
    void PlayBonusLevel();
};

}  // namespace Kivo
