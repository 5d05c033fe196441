#pragma once
// Fades a text label in whenever its object is shown.

#include "platform/object/Object.h"
#include "platform/object/Ref.h"
#include "platform/ui/Text.h"

namespace Kivo {

class TextFade : public platform::Behaviour {
public:
    static constexpr float duration = 0.2f;

    // The label on this object, taken at creation.
    platform::Ref<platform::ui::Text> text;

    void onCreate() override;
    // Kills the label's tweens and fades its alpha to 1 (looking the label up again if it went missing).
    void onEnable() override;
};

}  // namespace Kivo
