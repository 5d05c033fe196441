#pragma once
// The free-revive lose popup (its switches are off in this build): a free revive, a revive for a
// rewarded advertisement, and the chapter replay behind its lose button.

#include "screens/LoseVariant.h"

namespace platform {
class Transform;
}

namespace Kivo {

class UILoseFree : public LoseVariant {
public:
    // Editor-set: the popup has no advertisement icon to find its spinner in.
    platform::Ref<platform::Transform> spinner;

protected:
    void SetupExtra() override;
};

}  // namespace Kivo
