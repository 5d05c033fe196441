#pragma once
// What the two simpler lose popups share (UILose4, UILoseFree): they show the chapter's dots with the
// progress sliding back, pop in their lose button, and offer a free revive, a revive for a rewarded
// advertisement and a replay of the chapter. Both belong to switches that are off in this build.
//
// As on the main lose popup, the first way out closes the others until the popup is shown again.

#include <string>
#include <vector>

#include "core/Popup.h"
#include "platform/object/Ref.h"

namespace platform {
class Object;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace platform

namespace Kivo {

class LoseVariant : public Popup {
public:
    // The boss dot keeps its marker on boss levels (5, 12, 19, ...).
    static bool BossDot(int level);

    // Editor-set.
    platform::Ref<platform::ui::Button> loseButton;
    // Seven dots, each with children 1 passed, 2 current and 3 marker.
    std::vector<platform::Ref<platform::Object>> listStep;
    std::vector<platform::Ref<platform::ui::Image>> bossAvatarsShow;
    int reviveGem = 300;
    std::string fail;

    void onEnable() override;

    // Back to the chapter's first level.
    void OnLoseProgress();
    // The level again, behind the loading shield; it takes no coins.
    void OnGemReplayButtonClick();
    void OnFreeRevive();
    void OnAdsReviveButtonClicked();

protected:
    // The picture shown where the marker lands, if any.
    virtual platform::Object* Arrow() const { return nullptr; }
    // What a variant adds to its showing.
    virtual void SetupExtra() {}
    // Takes the way out; false when another one was taken already.
    bool Leave();

private:
    void ShowDots();
    void SlideMarker();
    void OnAdsRevived();

    bool leaving = false;
};

}  // namespace Kivo
