#pragma once
// The boot component of the first scene. Its first frame starts the game: the frame rate, the
// configuration with the A/B variant, the main-thread queue the publisher answers through, the
// publisher's SDK, and the opening of the gameplay screen; then it does no more per-frame work.

#include <string_view>

#include "core/Singleton.h"

namespace Kivo {

class GameManager : public Singleton<GameManager> {
public:
    static constexpr std::string_view FullTypeName = "Kivo.GameManager";
    static constexpr int kTargetFrameRate = 60;

    void onStart() override;
};

}  // namespace Kivo
