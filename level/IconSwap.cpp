/*
 * Gives the blue image the red sprite and the red image the blue one, once at creation. Without a
 * Config, or with the experiment off, both images keep the sprites they were set up with.
 */
#include "level/IconSwap.h"

#include "core/Config.h"
#include "core/ExperimentManager.h"
#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Image.h"

namespace Kivo {

void IconSwap::onCreate() {
    Config* config = Config::Instance();
    if (!config || !config->ExperiementManager().EnemyWithColors()) return;
    if (blueImage) blueImage->setSprite(red);
    if (redImage) redImage->setSprite(blue);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::IconSwap, "IconSwap") {
    type.field("blueImage", &Kivo::IconSwap::blueImage);
    type.field("redImage", &Kivo::IconSwap::redImage);
    type.field("blue", &Kivo::IconSwap::blue);
    type.field("red", &Kivo::IconSwap::red);
}
