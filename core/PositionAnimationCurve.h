#pragma once
// Moves its object up and down from where it woke, by a curve over time: the height at time t is
// curve(t / duration) x Height, downwards when flipped. Past the curve's end the curve's own wrap setting
// decides what it gives.

#include "platform/anim/AnimationCurve.h"
#include "platform/math/Vec3.h"
#include "platform/object/Object.h"

namespace Kivo {

class PositionAnimationCurve : public platform::Behaviour {
public:
    // Editor-set.
    float Height = 2.0f;
    float duration = 2.0f;
    platform::AnimationCurve animationCurve;
    bool flip = false;
    // Disables the component at its next frame; nothing in the game sets it.
    bool finished = false;

    float time = 0.0f;
    float sign = 1.0f;
    platform::Vec3 localPosition;

    void onCreate() override;
    void onFrame() override;
};

}  // namespace Kivo
