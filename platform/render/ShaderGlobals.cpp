/*
 * Forwards the static global setters of Shader to the value set of the current render world. Each
 * setter goes through globalsOrWarn(), which gives null when there is no world, so the value is
 * dropped after a warning.
 */
#include "platform/log/Log.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Shader.h"

// Global shader values belong to the running engine's render world, so a test's values never reach the next.
namespace platform {
namespace {

ShaderValues* globalsOrWarn(std::string_view name) {
    if (RenderWorld* world = RenderWorld::current()) return &world->globals();
    log::warning("Global shader value \"" + std::string(name) + "\" set without a running engine; ignored");
    return nullptr;
}

}  // namespace

void Shader::setGlobalFloat(std::string_view name, float value) {
    if (auto* g = globalsOrWarn(name)) g->setFloat(name, value);
}
void Shader::setGlobalColor(std::string_view name, Color value) {
    if (auto* g = globalsOrWarn(name)) g->setColor(name, value);
}
void Shader::setGlobalVector(std::string_view name, Vec4 value) {
    if (auto* g = globalsOrWarn(name)) g->setVector(name, value);
}
void Shader::setGlobalMatrix(std::string_view name, const Mat4& value) {
    if (auto* g = globalsOrWarn(name)) g->setMatrix(name, value);
}
void Shader::setGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    if (auto* g = globalsOrWarn(name)) g->setTexture(name, std::move(texture));
}

// Reading without an engine is silent, unlike setting. Both branches name lasting objects, so the
// result is a reference to the live set and not a copy; it must not be kept beyond the life of its
// render world.
const ShaderValues& Shader::globals() {
    static const ShaderValues kNone;
    RenderWorld* world = RenderWorld::current();
    return world ? world->globals() : kNone;
}

}  // namespace platform
