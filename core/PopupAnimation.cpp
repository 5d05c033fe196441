/*
 * Passes the end of a popup's animation on to SceneManager. A subclass overrides the Animate
 * methods and calls the matching Report method when its own motion ends.
 */
#include "core/PopupAnimation.h"

#include "core/Popup.h"
#include "core/SceneManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"

namespace Kivo {

void PopupAnimation::AnimateIn() {
    ReportAnimatedIn();
}

void PopupAnimation::AnimateOut() {
    ReportAnimatedOut();
}

void PopupAnimation::ReportAnimatedIn() {
    // With no navigator alive the report is dropped.
    if (SceneManager* navigator = SceneManager::Instance()) navigator->OnSceneAnimatedIn(popup.get());
}

void PopupAnimation::ReportAnimatedOut() {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->OnSceneAnimatedOut(popup.get());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PopupAnimation, "PopupAnimation") {
    type.field("popup", &Kivo::PopupAnimation::popup);
}
