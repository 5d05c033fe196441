#pragma once
// The level-end reward screen. For now only what the level hands it when it opens; the screen itself is
// still to come.

#include <functional>

namespace Kivo {

class RewardPopup {
public:
    // Set by the reward screen when it is made; the skin and weapon reward screens run them as they close.
    static inline std::function<void()> skinRewardCompleteAction;
    static inline std::function<void()> weaponRewardCompleteAction;

    // The results of the level just won.
    struct Data {
        int GemCollected = 0;
        int BabyNumber = 0;
        int WhiteBabyRescue = 0;
        int RedmanKilled = 0;
        bool Boss = false;
    };
};

}  // namespace Kivo
