/*
 * Supplies the defaults a screen inherits: the request data and the back button are ignored, and
 * both animations end within the call by reporting to the navigator.
 */
#include "core/SceneBase.h"

#include "core/SceneManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void SceneBase::Init(const platform::Any& /*data*/) {}

void SceneBase::OnBackButtonPressed() {}

void SceneBase::AnimateIn() {
    // Without a SceneManager instance the report is skipped and the call does nothing.
    if (SceneManager* navigator = SceneManager::Instance()) navigator->OnSceneAnimatedIn(this);
}

void SceneBase::AnimateOut() {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->OnSceneAnimatedOut(this);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::SceneBase, "SceneBase") {
    type.field("aliveAfterClose", &Kivo::SceneBase::aliveAfterClose);
    // A screen's own back button does what the back key does.
    type.operation("OnBackButtonPressed", &Kivo::SceneBase::OnBackButtonPressed);
}
