#pragma once
// How a screen's button answers the finger: it shrinks a little while pressed and dims while it takes no
// input (too few coins, no advertisement ready), so a tap that does nothing still reads at a glance.
// Sits beside the button, on the object whose image it tints.

#include "platform/math/Color.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"

namespace Kivo {

class PressFeedback : public platform::Behaviour {
public:
    static constexpr float kPressedScale = 0.92f;
    static constexpr float kDimmed = 0.55f;

    void onCreate() override;
    void onLateFrame() override;
    void onDisable() override;

private:
    void Release();

    platform::Color baseColor = platform::Color::white();
    platform::Vec3 releasedScale = platform::Vec3::one();
    bool pressed = false;
    bool dimmed = false;
};

}  // namespace Kivo
