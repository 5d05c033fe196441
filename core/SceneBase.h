#pragma once
// The base of every screen. A screen scene holds one of these at or below its root; the navigator takes
// that object out of the scene, parents it under its own hierarchy and drives it through these operations.
//
// A screen that overrides AnimateIn must end by reporting SceneManager::OnSceneAnimatedIn (or by calling
// this base), and one that overrides AnimateOut by reporting OnSceneAnimatedOut with itself: until it
// does, the navigator's current request stays open and no further request starts.

#include "core/SceneID.h"
#include "platform/event/Any.h"
#include "platform/object/Object.h"

namespace Kivo {

class SceneBase : public platform::Behaviour {
public:
    // Set by the navigator when it places the screen.
    SceneID id = SceneID::GameManager;
    // Editor-set. Kept: a closed screen waits, inactive, in the navigator's pool and comes back without
    // its creation hook. Not kept: it is destroyed on close and made anew by its next opening.
    bool aliveAfterClose = true;

    bool AliveAfterClose() const { return aliveAfterClose; }

    // The data of the open or reload request (empty when none was given).
    virtual void Init(const platform::Any& data);
    virtual void OnBackButtonPressed();
    // Both report at once.
    virtual void AnimateIn();
    virtual void AnimateOut();
};

}  // namespace Kivo
