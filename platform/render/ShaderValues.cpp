/*
 * Stores shader inputs by name as variants and reads them back by kind. Writes go through set(),
 * which replaces the whole value, or through textureSlot(), which changes one part of a texture
 * entry. Typed reads combine find() with one of the as... functions, so an unset name and a value
 * of the wrong kind both give nothing.
 */
#include "platform/render/ShaderValues.h"

namespace platform {

std::optional<float> asFloat(const ShaderValue& value) {
    if (const float* f = std::get_if<float>(&value)) return *f;
    return std::nullopt;
}

// A vector (1, 0.5, 0, 1) reads as r 1, g 0.5, b 0, a 1; asVector() does the reverse. Floats,
// matrices and textures have no such conversion.
std::optional<Color> asColor(const ShaderValue& value) {
    if (const Color* c = std::get_if<Color>(&value)) return *c;
    if (const Vec4* v = std::get_if<Vec4>(&value)) return Color(v->x, v->y, v->z, v->w);
    return std::nullopt;
}

std::optional<Vec4> asVector(const ShaderValue& value) {
    if (const Vec4* v = std::get_if<Vec4>(&value)) return *v;
    if (const Color* c = std::get_if<Color>(&value)) return Vec4(c->r, c->g, c->b, c->a);
    return std::nullopt;
}

std::optional<Mat4> asMatrix(const ShaderValue& value) {
    if (const Mat4* m = std::get_if<Mat4>(&value)) return *m;
    return std::nullopt;
}

std::optional<TextureValue> asTexture(const ShaderValue& value) {
    if (const TextureValue* t = std::get_if<TextureValue>(&value)) return *t;
    return std::nullopt;
}

void ShaderValues::set(std::string_view name, ShaderValue value) {
    // The map's transparent comparison finds the name without building a string; one is made only
    // for a new entry.
    auto it = values_.find(name);
    if (it == values_.end()) {
        values_.emplace(std::string(name), std::move(value));
    } else {
        it->second = std::move(value);
    }
}

// Finds or creates the texture entry for a name. A new one starts with no texture, scale one and
// offset zero, so the three setters can be called in any order: a scale of (2, 2) set first
// survives a later setTexture().
TextureValue& ShaderValues::textureSlot(std::string_view name) {
    auto it = values_.find(name);
    if (it == values_.end()) it = values_.emplace(std::string(name), TextureValue{}).first;
    // A name holding another kind, such as a float, is turned into a fresh texture entry, which
    // also makes the std::get below certain to succeed.
    if (!std::holds_alternative<TextureValue>(it->second)) it->second = TextureValue{};
    return std::get<TextureValue>(it->second);
}

void ShaderValues::setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
    textureSlot(name).texture = std::move(texture);
}

void ShaderValues::setTextureScale(std::string_view name, Vec2 scale) {
    textureSlot(name).scale = scale;
}

void ShaderValues::setTextureOffset(std::string_view name, Vec2 offset) {
    textureSlot(name).offset = offset;
}

// The pointer goes to the stored value, so a later set of the same name shows through it, and
// clear() leaves it dangling.
const ShaderValue* ShaderValues::find(std::string_view name) const {
    auto it = values_.find(name);
    return it == values_.end() ? nullptr : &it->second;
}

namespace {
template <class T>
std::optional<T> read(const ShaderValue* v, std::optional<T> (*as)(const ShaderValue&)) {
    return v ? as(*v) : std::nullopt;
}
}  // namespace

std::optional<float> ShaderValues::getFloat(std::string_view name) const {
    return read(find(name), asFloat);
}
std::optional<Color> ShaderValues::getColor(std::string_view name) const {
    return read(find(name), asColor);
}
std::optional<Vec4> ShaderValues::getVector(std::string_view name) const {
    return read(find(name), asVector);
}
std::optional<Mat4> ShaderValues::getMatrix(std::string_view name) const {
    return read(find(name), asMatrix);
}
std::optional<TextureValue> ShaderValues::getTexture(std::string_view name) const {
    return read(find(name), asTexture);
}

}  // namespace platform
