#pragma once
// A skill the in-level skill shop sells: a rune's power for the squad's leader, bought for coins. The
// shop times it itself, outside the level's power-up clock.

#include <memory>

#include "platform/object/Ref.h"

namespace platform {
class Sprite;
}

namespace Kivo {

class Rune;

struct Skill {
    // True starts the rune's power on the leader; false does nothing.
    void Active(bool active) const;

    std::shared_ptr<platform::Sprite> sprite;
    platform::Ref<Kivo::Rune> rune;
    float timeExist = 8.0f;
    bool activeImmediately = false;
    int coinBonus = 500;
};

}  // namespace Kivo
