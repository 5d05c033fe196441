#pragma once
// The gameplay screen. For now its replay, which reloads the scene for a fresh load of the same level;
// the debug buttons, the skip and the chapter replay are still to come.

#include "core/Scene.h"
#include "platform/object/Ref.h"

namespace Kivo {

class GameplayScene : public Scene {
public:
    static inline platform::Ref<GameplayScene> Instance;
    // The developer buttons were unlocked; kept across reloads.
    static inline bool CheatEnabled = false;

    void onCreate() override;
    void onDestroy() override;

    // Marks the replay, shows an interstitial without waiting for it and reloads the gameplay scene, at
    // once or once the loading shield is up.
    void Replay(bool withLoading);
};

}  // namespace Kivo
