/*
 * Creates one render texture and hands it to both the preview camera and the raw image, so what
 * the one draws the other shows.
 */
#include "screens/PreviewStage.h"

#include "platform/assets/FieldCodec.h"
#include "platform/assets/TypeRegistry.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderTarget.h"
#include "platform/render/RenderWorld.h"
#include "platform/ui/RawImage.h"

namespace Kivo {

void PreviewStage::onCreate() {
    // One missing side is enough to take both from the display: 540 by 0 gives the full screen
    // size, not a 540-wide texture.
    const bool screenSized = width <= 0 || height <= 0;
    auto target = platform::RenderTarget::create(screenSized ? platform::Display::width() : width,
                                                 screenSized ? platform::Display::height() : height);
    if (camera) camera->setTargetTexture(target);
    if (image) image->setTexture(target);
}

}  // namespace Kivo

MEADOWRAID_TYPE(Kivo::PreviewStage, "PreviewStage") {
    type.field("camera", &Kivo::PreviewStage::camera);
    type.field("image", &Kivo::PreviewStage::image);
    type.field("width", &Kivo::PreviewStage::width);
    type.field("height", &Kivo::PreviewStage::height);
}

