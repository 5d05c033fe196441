#pragma once
// The home overlay over a freshly loaded level, before the first tap. For now: shortly after each opening
// it asks the level driver to show the level's detail interface, which is what makes the squad appear.
// The chapter's progress dots, the boss pictures and the fanfare after a beaten boss are still to come.

#include "core/Scene.h"
#include "platform/routine/Routine.h"

namespace Kivo {

class Home : public Scene {
public:
    // Without the fanfare, the overlay waits this long (game time) before the details show.
    static constexpr float DetailDelay = 0.1f;

    // A kept overlay sets itself up again on every opening.
    void onEnable() override;

private:
    platform::Routine ShowDetailLater();
};

}  // namespace Kivo
