#pragma once
// The level-end reward screen. For now only what the level hands it when it opens; the screen itself is
// still to come.

namespace Kivo {

class RewardPopup {
public:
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
