#pragma once
// The lose popup. For now only its revive counter, which outlives the reload of the gameplay scene; the
// popup's layouts, its revive buttons and their prices are still to come.

namespace Kivo {

class UILose {
public:
    // Paid revives in the current level.
    static inline int ReviveCount = 0;
};

}  // namespace Kivo
