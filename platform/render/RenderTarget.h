#pragma once
// An off-screen surface a camera can draw into and a material can sample (the shadow map, previews).
// It has no CPU pixels; the back-end owns the GPU side. Never mipmapped.

#include <memory>

#include "platform/render/Texture.h"

namespace platform {

enum class RenderTargetFormat { ARGB8, Depth };

class RenderTarget final : public Texture {
public:
    // depthBits is 0 or 16 (24 and 32 are accepted and kept); anything else logs a warning and uses 16.
    // Sizes below 1 are raised to 1 with a warning. Clamped and bilinear by default.
    static std::shared_ptr<RenderTarget> create(int width, int height, int depthBits = 16,
                                                RenderTargetFormat format = RenderTargetFormat::ARGB8);

    int depthBits() const { return depthBits_; }
    RenderTargetFormat format() const { return format_; }
    // Counts the frames a camera drew into this target (the null back-end reads nothing else).
    int framesRendered() const { return framesRendered_; }
    void noteRendered() { ++framesRendered_; }

private:
    RenderTarget(int width, int height, int depthBits, RenderTargetFormat format);

    int depthBits_;
    RenderTargetFormat format_;
    int framesRendered_ = 0;
};

}  // namespace platform
