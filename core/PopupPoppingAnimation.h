#pragma once
// Pops the popup in from nothing with an overshoot (back ease-out) and shrinks it away again (back
// ease-in), on its own object's scale.

#include "core/PopupAnimation.h"

namespace Kivo {

class PopupPoppingAnimation : public PopupAnimation {
public:
    // Editor-set.
    float duration = 0.3f;

    void AnimateIn() override;
    void AnimateOut() override;
};

}  // namespace Kivo
