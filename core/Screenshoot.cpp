/*
 * Finds the camera and creates the picture folder at creation, and builds picture paths on request
 * from the profile's level and the clock.
 */
#include "core/Screenshoot.h"

#include "core/Profile.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/storage/Files.h"
#include "platform/text/Text.h"
#include "platform/text/WallClock.h"

namespace Kivo {

void Screenshoot::onCreate() {
    cam = getComponent<platform::Camera>();
    platform::Files::createDirectory(kFolder);
}

std::string Screenshoot::ScreenShotName() {
    const Profile* profile = Profile::Instance();
    // Without a profile the level reads 0. The folder is spelled out here, so a change to kFolder
    // must be repeated.
    return platform::text::format("Screenshots/screen_{0}_{1}.png", profile ? profile->Level() : 0,
                                  platform::WallClock::now().toFileStampText());
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::Screenshoot, "Screenshoot") {
    type.field("resWidth", &Kivo::Screenshoot::resWidth);
    type.field("resHeight", &Kivo::Screenshoot::resHeight);
}
