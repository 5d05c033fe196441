#include "platform/backend/null/NullRenderBackend.h"

#include <algorithm>

#include "platform/render/Camera.h"
#include "platform/render/Renderer.h"
#include "platform/render/Texture.h"

namespace platform {

void NullRenderBackend::beginFrame(int width, int height) {
    building_ = Frame{};
    building_.width = width;
    building_.height = height;
}

void NullRenderBackend::drawCamera(const CameraView& view) {
    NullCameraDraw draw;
    draw.camera = view.camera ? view.camera->object().name() : std::string();
    draw.target = view.target ? view.target->name() : std::string();
    draw.width = view.width;
    draw.height = view.height;
    draw.replacementShader = view.replacement ? view.replacement->name() : std::string();
    for (const Renderer* r : view.renderers) draw.renderers.push_back(r->object().name());
    draw.debugLines = view.debugLines ? static_cast<int>(view.debugLines->size()) : 0;
    building_.draws.push_back(std::move(draw));
    const bool clearsColour = view.camera && (view.camera->clearFlags == CameraClear::Skybox ||
                                              view.camera->clearFlags == CameraClear::SolidColor);
    if (!view.target && clearsColour) {
        building_.clear = view.camera->backgroundColor;
        building_.clear.a = 1.0f;
    }
}

void NullRenderBackend::blit(RenderTarget& source, RenderTarget* destination, const Material* material) {
    building_.blits.push_back({source.name(), destination ? destination->name() : std::string(),
                               material ? material->shader()->name() : std::string()});
}

void NullRenderBackend::endFrame() {
    shown_ = std::move(building_);
    building_ = Frame{};
    ++frames_;
}

bool NullRenderBackend::capture(const std::string& filePath) {
    auto frame =
        Texture::create(std::max(shown_.width, 1), std::max(shown_.height, 1), Color32(shown_.clear));
    if (!writeTexturePng(*frame, filePath)) return false;
    captures_.push_back(filePath);
    return true;
}

}  // namespace platform
