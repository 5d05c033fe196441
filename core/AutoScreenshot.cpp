#include "core/AutoScreenshot.h"

#include "core/AssetManager.h"
#include "core/Profile.h"
#include "core/SceneID.h"
#include "core/SceneManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/RenderWorld.h"
#include "platform/routine/Routine.h"
#include "platform/routine/Wait.h"
#include "platform/text/Text.h"

namespace Kivo {

std::string AutoScreenshot::PreviewPath(int level) {
    return "Preview/Level_" + platform::text::pad3(level) + ".png";
}

void AutoScreenshot::onStart() {
    startRoutine([self = platform::refTo(this)]() -> platform::Routine {
        co_await platform::wait::nextFrame();
        if (AutoScreenshot* live = self.get()) live->CaptureAndGoOn();
    });
}

void AutoScreenshot::CaptureAndGoOn() {
    Profile* profile = Profile::Instance();
    if (!profile) return;
    platform::captureScreenshot(PreviewPath(profile->Level()));
    if (!goNext) return;
    profile->SetLevel(profile->Level() + 1);
    if (profile->Level() >= static_cast<int>(AssetManager::LevelList().size())) goNext = false;
    if (SceneManager* navigator = SceneManager::Instance()) navigator->ReloadScene(SceneID::Gameplay);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::AutoScreenshot, "AutoScreenshot") {}
