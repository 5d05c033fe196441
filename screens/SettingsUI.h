#pragma once
// A settings panel that slides down out of its bar. Its controls take input only once the panel has
// slid fully open, and stop as soon as it has slid shut. Shown shut whenever it is enabled.

#include <vector>

#include "platform/object/Object.h"
#include "platform/object/Ref.h"

namespace platform::ui {
class Button;
class RectTransform;
class Toggle;
}  // namespace platform::ui

namespace Kivo {

class SettingsUI : public platform::Behaviour {
public:
    // Editor-set.
    std::vector<platform::Ref<platform::ui::RectTransform>> items;  // the panel's controls
    platform::Ref<platform::ui::RectTransform> slider;              // the part that slides
    platform::Ref<platform::ui::Button> a;
    platform::Ref<platform::ui::Toggle> b;
    float transitionTime = 0.4f;
    // Open.
    bool value = false;

    void onEnable() override;

    // Slides down by the slider's own height.
    void Open();
    void Close();
    void Toggle();

private:
    // Slides the panel to `y`, then lets its controls take input or not.
    void Slide(float y, bool interactable);
};

}  // namespace Kivo
