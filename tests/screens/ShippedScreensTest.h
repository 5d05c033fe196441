#pragma once
// The game's first scene as shipped (navigator with its shields, asset manager with the boss pictures and
// skins, shop catalogue), without its boot, so no level loads: a test builds the screen it needs from
// the navigator and drives it on the manual clock. The publisher's bridge is recorded.

#include <string>
#include <vector>

#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "platform/event/Any.h"
#include "platform/object/Object.h"
#include "tests/core/WithPublisher.h"

namespace screens_test {

class ShippedScreensTest : public core_test::WithPublisher {
protected:
    ShippedScreensTest();

    // Opens the screen through the navigator and waits until it is shown; null if it never is.
    template <class S>
    S* Open(Kivo::SceneID id, platform::Any data = {}) {
        OpenAndWait(id, std::move(data));
        return Screen<S>(id);
    }
    // The screen the navigator holds for the id (visible or pooled), as an S.
    template <class S>
    static S* Screen(Kivo::SceneID id) {
        return dynamic_cast<S*>(Kivo::SceneManager::Instance()->GetLoadedScene(id));
    }
    // Runs frames until the navigator has nothing left to do (at most `seconds`).
    void Settle(double seconds = 5.0);
    // The navigator shows this screen among its scenes or popups.
    static bool Shown(Kivo::SceneID id);

private:
    void OpenAndWait(Kivo::SceneID id, platform::Any data);
};

}  // namespace screens_test
