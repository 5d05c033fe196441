/*
 * Records a frame instead of drawing it. beginFrame resets the frame being built, drawCamera and
 * blit add to it, and endFrame swaps it with the shown one, which capture and the header's
 * accessors read. Nothing recorded is visible to them before endFrame.
 */
#include "platform/backend/null/NullRenderBackend.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {

void NullRenderBackend::beginFrame(int width, int height) {
    building_.width = width;
    building_.height = height;
    building_.clear = Frame{}.clear;
    building_.blits.clear();
    // The old draw entries stay in the list so that their strings can be reused; only this counter
    // restarts.
    drawsUsed_ = 0;
}

void NullRenderBackend::drawCamera(const CameraView& view) {
    if (drawsUsed_ == building_.draws.size()) building_.draws.emplace_back();
    NullCameraDraw& draw = building_.draws[drawsUsed_++];
    draw.camera.assign(view.camera ? view.camera->object().name() : std::string_view());
    draw.target.assign(view.target ? view.target->name() : std::string_view());
    draw.width = view.width;
    draw.height = view.height;
    draw.replacementShader.assign(view.replacement ? view.replacement->name() : std::string_view());
    draw.renderers.resize(view.renderers.size());
    for (std::size_t i = 0; i < view.renderers.size(); ++i)
        draw.renderers[i].assign(view.renderers[i]->object().name());
    draw.debugLines = view.debugLines ? static_cast<int>(view.debugLines->size()) : 0;
    const bool clearsColour = view.camera && (view.camera->clearFlags == CameraClear::Skybox ||
                                              view.camera->clearFlags == CameraClear::SolidColor);
    if (!view.target && clearsColour) {
        building_.clear = view.camera->backgroundColor;
        // Forced opaque, whatever alpha the camera's background colour has.
        building_.clear.a = 1.0f;
    }
}

void NullRenderBackend::blit(RenderTarget& source, RenderTarget* destination, const Material* material) {
    building_.blits.push_back({source.name(), destination ? destination->name() : std::string(),
                               material ? material->shader()->name() : std::string()});
}

void NullRenderBackend::endFrame() {
    // Drops entries left from an older, longer frame: with 5 in the list and 3 used, 2 go. This
    // must come before the swap, since readers see the whole list.
    building_.draws.resize(drawsUsed_);
    std::swap(shown_, building_);
    ++frames_;
}

bool NullRenderBackend::capture(const std::string& filePath) {
    // At least 1x1, because the shown size is 0x0 until a frame has been presented.
    auto frame =
        Texture::create(std::max(shown_.width, 1), std::max(shown_.height, 1), Color32(shown_.clear));
    if (!writeTexturePng(*frame, filePath)) return false;
    captures_.push_back(filePath);
    return true;
}

}  // namespace platform
