/*
 * Closes the popup through the scene manager, for the button and the back key alike, or quits the
 * application; without a scene manager Back() does nothing.
 */
#include "screens/UIExit.h"

#include "core/SceneManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/engine/Application.h"

namespace Kivo {

void UIExit::Back() {
    if (SceneManager* navigator = SceneManager::Instance()) navigator->ClosePopup();
}

void UIExit::Exit() {
    platform::Application::quit();
}

void UIExit::OnBackButtonPressed() {
    Back();
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::UIExit, "UIExit") {
    type.inherits<Kivo::Popup>();
    type.operation("Back", &Kivo::UIExit::Back);
    type.operation("Exit", &Kivo::UIExit::Exit);
}
