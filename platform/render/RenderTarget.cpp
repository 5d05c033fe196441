/*
 * Builds render targets whose size and depth are within range: create() corrects its arguments
 * with a warning before it calls the private constructor.
 */
#include "platform/render/RenderTarget.h"

#include <algorithm>

#include "platform/log/Log.h"

namespace platform {

RenderTarget::RenderTarget(int width, int height, int depthBits, RenderTargetFormat format)
    : Texture(width, height, {}), depthBits_(depthBits), format_(format) {
    setWrap(TextureWrap::Clamp);
}

std::shared_ptr<RenderTarget> RenderTarget::create(int width, int height, int depthBits,
                                                   RenderTargetFormat format) {
    if (width < 1 || height < 1) {
        // Logged before the correction, so the message shows the size that was asked for.
        log::warning("Render target of " + std::to_string(width) + "x" + std::to_string(height) +
                     " raised to at least 1x1");
        width = std::max(width, 1);
        height = std::max(height, 1);
    }
    if (depthBits != 0 && depthBits != 16 && depthBits != 24 && depthBits != 32) {
        log::warning("Render target depth of " + std::to_string(depthBits) + " bits; using 16");
        depthBits = 16;
    }
    // make_shared cannot reach the private constructor, so the object is made with new and handed
    // straight to its owner.
    return std::shared_ptr<RenderTarget>(new RenderTarget(width, height, depthBits, format));
}

}  // namespace platform
