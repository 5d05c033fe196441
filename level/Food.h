#pragma once
// A bite of food that breathes: its scale pulses between full size and 0.8, and faster once eaten.

#include "platform/object/Component.h"
#include "platform/tween/Tween.h"

namespace Kivo {

class Food : public platform::Behaviour {
public:
    void onStart() override;

    // Shrinks to 0.6 and pulses quickly from then on.
    void BeEat();

private:
    void Pulse(float seconds);

    platform::TweenHandle pulse;
};

}  // namespace Kivo
