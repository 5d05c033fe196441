#pragma once
// A set of named shader inputs: colours, floats, vectors, matrices and textures (with scale and offset).
// Materials, property blocks and the global shader values all keep their inputs in one of these, so a
// back-end resolves a draw's inputs the same way everywhere: block, then material, then globals.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec4.h"

namespace platform {

class Texture;

struct TextureValue {
    std::shared_ptr<Texture> texture;
    Vec2 scale = Vec2::one();
    Vec2 offset = Vec2::zero();
};

using ShaderValue = std::variant<float, Color, Vec4, Mat4, TextureValue>;

// One value read as a kind: nothing when it holds another kind. Colours and vectors are the same four
// floats to a shader, so each reads as the other.
std::optional<float> asFloat(const ShaderValue& value);
std::optional<Color> asColor(const ShaderValue& value);
std::optional<Vec4> asVector(const ShaderValue& value);
std::optional<Mat4> asMatrix(const ShaderValue& value);
std::optional<TextureValue> asTexture(const ShaderValue& value);

class ShaderValues {
public:
    // Setting a name replaces its value, whatever kind it held. Ints are kept as floats, as shaders read
    // them.
    void setFloat(std::string_view name, float value) { set(name, value); }
    void setInt(std::string_view name, int value) { set(name, static_cast<float>(value)); }
    void setColor(std::string_view name, Color value) { set(name, value); }
    void setVector(std::string_view name, Vec4 value) { set(name, value); }
    void setMatrix(std::string_view name, const Mat4& value) { set(name, value); }
    // Keeps the scale and offset already set under that name.
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void setTextureScale(std::string_view name, Vec2 scale);
    void setTextureOffset(std::string_view name, Vec2 offset);

    // Nothing when the name is unset or holds another kind (see asFloat and the others).
    std::optional<float> getFloat(std::string_view name) const;
    std::optional<Color> getColor(std::string_view name) const;
    std::optional<Vec4> getVector(std::string_view name) const;
    std::optional<Mat4> getMatrix(std::string_view name) const;
    std::optional<TextureValue> getTexture(std::string_view name) const;

    bool has(std::string_view name) const { return values_.find(name) != values_.end(); }
    const ShaderValue* find(std::string_view name) const;
    bool empty() const { return values_.empty(); }
    std::size_t size() const { return values_.size(); }
    void clear() { values_.clear(); }
    // Sorted by name.
    const std::map<std::string, ShaderValue, std::less<>>& all() const { return values_; }

private:
    void set(std::string_view name, ShaderValue value);
    TextureValue& textureSlot(std::string_view name);

    std::map<std::string, ShaderValue, std::less<>> values_;
};

}  // namespace platform
