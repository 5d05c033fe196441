/*
 * Stores a shader together with the material's own input values, and answers reads by falling from
 * those values to the shader's defaults. Each value setter bumps the version and writes into the
 * same value store, while the typed Material getters go through lookup, which picks the source,
 * and readOr, which converts it. Code at the end registers a loader for ".mat.json" content during
 * static initialization, so materials can be loaded through Resources.
 */
#include "platform/render/Material.h"

#include "platform/assets/Resources.h"
#include "platform/log/Log.h"
#include "platform/render/RenderFiles.h"
#include "platform/render/Texture.h"

namespace platform {

Material::Material(std::shared_ptr<Shader> shader) : shader_(std::move(shader)) {
    if (!shader_) {
        log::warning("Material made without a shader; using \"unlit\"");
        shader_ = Shader::find("unlit");
    }
}

std::shared_ptr<Material> Material::create(std::shared_ptr<Shader> shader) {
    return std::make_shared<Material>(std::move(shader));
}

// The copy starts at version 1 and without an instance owner, whatever the source had.
std::shared_ptr<Material> Material::copyOf(const Material& other) {
    auto copy = std::make_shared<Material>(other.shader_);
    copy->name_ = other.name_;
    copy->values_ = other.values_;
    copy->renderQueue_ = other.renderQueue_;
    copy->instancing_ = other.instancing_;
    return copy;
}

void Material::setShader(std::shared_ptr<Shader> shader) {
    // lookup dereferences shader_ unchecked, so a null shader must never replace the one held.
    if (!shader) {
        log::warning("Material \"" + name_ + "\": setShader with no shader ignored");
        return;
    }
    shader_ = std::move(shader);
    bump();
}

void Material::setColor(std::string_view name, Color value) {
    bump();
    values_.setColor(name, value);
}
void Material::setFloat(std::string_view name, float value) {
    bump();
    values_.setFloat(name, value);
}
void Material::setInt(std::string_view name, int value) {
    bump();
    values_.setInt(name, value);
}
void Material::setVector(std::string_view name, Vec4 value) {
    bump();
    values_.setVector(name, value);
}
void Material::setMatrix(std::string_view name, const Mat4& value) {
    bump();
    values_.setMatrix(name, value);
}
void Material::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    bump();
    values_.setTexture(name, std::move(texture));
}
void Material::setTextureScale(std::string_view name, Vec2 scale) {
    bump();
    values_.setTextureScale(name, scale);
}
void Material::setTextureOffset(std::string_view name, Vec2 offset) {
    bump();
    values_.setTextureOffset(name, offset);
}

// The material's own value wins even when the shader does not declare the name. The kind only
// words the warning: a value of another kind is still returned, and the caller's conversion
// decides what to make of it.
const ShaderValue* Material::lookup(std::string_view name, const char* kind) const {
    if (const ShaderValue* own = values_.find(name)) return own;
    if (const ShaderValue* fallback = shader_->defaults().find(name)) return fallback;
    log::warning("Material \"" + name_ + "\" has no " + kind + " property \"" + std::string(name) + "\"");
    return nullptr;
}

namespace {
template <class T>
T readOr(const ShaderValue* v, std::optional<T> (*as)(const ShaderValue&), T fallback) {
    if (!v) return fallback;
    // An empty conversion also ends in the fallback, but without the warning that lookup gives for
    // a missing name.
    return as(*v).value_or(fallback);
}
}  // namespace

Color Material::getColor(std::string_view name) const {
    return readOr(lookup(name, "color"), asColor, Color{});
}
float Material::getFloat(std::string_view name) const {
    return readOr(lookup(name, "float"), asFloat, 0.0f);
}
int Material::getInt(std::string_view name) const {
    // The cast cuts toward zero, so 2.9 reads as 2 and -2.9 as -2. A missing input is warned about
    // as a float and reads 0.
    return static_cast<int>(getFloat(name));
}
Vec4 Material::getVector(std::string_view name) const {
    return readOr(lookup(name, "vector"), asVector, Vec4{});
}
Mat4 Material::getMatrix(std::string_view name) const {
    return readOr(lookup(name, "matrix"), asMatrix, Mat4{});
}

std::shared_ptr<Texture> Material::getTexture(std::string_view name) const {
    return readOr(lookup(name, "texture"), asTexture, TextureValue{}).texture;
}
Vec2 Material::getTextureScale(std::string_view name) const {
    return readOr(lookup(name, "texture"), asTexture, TextureValue{}).scale;
}
Vec2 Material::getTextureOffset(std::string_view name) const {
    return readOr(lookup(name, "texture"), asTexture, TextureValue{}).offset;
}

std::shared_ptr<Texture> PropertyBlock::getTexture(std::string_view name) const {
    // No shader is consulted here, so an unset name gives null without trying a default.
    auto t = values_.getTexture(name);
    return t ? t->texture : nullptr;
}

namespace {

const bool kRegistered = [] {
    Resources::registerKind<Material>(
        "material", ".mat.json", [](const ResourceFile& file) -> std::shared_ptr<Material> {
            auto j = readContentFile(file.file, file.displayName);
            if (!j) return nullptr;
            return parseMaterialJson(*j, file.displayName, [](const std::string& path) {
                return Resources::loadShared<Texture>(path);
            });
        });
    return true;
}();

}  // namespace

}  // namespace platform
