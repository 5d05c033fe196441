#pragma once
// A shader plus its input values. Renderers share materials; Renderer::material() copies the shared one
// on first access so a per-object tint never reaches the others.
//
// Reading an input the material has not set gives the shader's default; an input neither set nor declared
// by the shader logs a warning and gives a zero value (transparent black, 0, the identity matrix, no
// texture).

#include <memory>
#include <string>
#include <string_view>

#include "platform/math/Color.h"
#include "platform/math/Mat4.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec4.h"
#include "platform/object/Ref.h"
#include "platform/render/Shader.h"
#include "platform/render/ShaderValues.h"

namespace platform {

class Texture;

class Material final : public RefTarget, public std::enable_shared_from_this<Material> {
public:
    static constexpr std::string_view kColor = "_Color";
    static constexpr std::string_view kMainTex = "_MainTex";

    // A null shader logs a warning and uses "unlit", so a material always has one.
    static std::shared_ptr<Material> create(std::shared_ptr<Shader> shader);
    // Shader, values, render queue and instancing flag; the name is kept ("X" stays "X"; the renderer's
    // instance is named "X (Instance)").
    static std::shared_ptr<Material> copyOf(const Material& other);

    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    const std::shared_ptr<Shader>& shader() const { return shader_; }
    // Keeps the values already set; a null shader logs a warning and changes nothing.
    void setShader(std::shared_ptr<Shader> shader);
    // The shader's declared inputs (set or not).
    bool hasProperty(std::string_view name) const { return shader_->declares(name); }

    // -1 follows the shader.
    int renderQueue() const { return renderQueue_ >= 0 ? renderQueue_ : shader_->renderQueue(); }
    void setRenderQueue(int queue) { renderQueue_ = queue; }
    bool instancingEnabled() const { return instancing_; }
    void setInstancingEnabled(bool on) { instancing_ = on; }

    void setColor(std::string_view name, Color value);
    void setFloat(std::string_view name, float value);
    void setInt(std::string_view name, int value);
    void setVector(std::string_view name, Vec4 value);
    void setMatrix(std::string_view name, const Mat4& value);
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture);
    void setTextureScale(std::string_view name, Vec2 scale);
    void setTextureOffset(std::string_view name, Vec2 offset);

    Color getColor(std::string_view name) const;
    float getFloat(std::string_view name) const;
    int getInt(std::string_view name) const;
    Vec4 getVector(std::string_view name) const;
    Mat4 getMatrix(std::string_view name) const;
    std::shared_ptr<Texture> getTexture(std::string_view name) const;
    Vec2 getTextureScale(std::string_view name) const;
    Vec2 getTextureOffset(std::string_view name) const;

    // "_Color" and "_MainTex".
    Color color() const { return getColor(kColor); }
    void setColor(Color value) { setColor(kColor, value); }
    std::shared_ptr<Texture> mainTexture() const { return getTexture(kMainTex); }
    void setMainTexture(std::shared_ptr<Texture> texture) { setTexture(kMainTex, std::move(texture)); }
    Vec2 mainTextureScale() const { return getTextureScale(kMainTex); }
    void setMainTextureScale(Vec2 scale) { setTextureScale(kMainTex, scale); }
    Vec2 mainTextureOffset() const { return getTextureOffset(kMainTex); }
    void setMainTextureOffset(Vec2 offset) { setTextureOffset(kMainTex, offset); }

    // What the material set itself (the shader's defaults are not copied in).
    const ShaderValues& values() const { return values_; }
    // Bumps whenever a value or the shader changes.
    std::uint64_t version() const { return version_; }

    // The renderer this material is the own instance of (unset for a shared material). Tweens on the
    // material die with that renderer, even while other code still holds the material.
    const Ref<RefTarget>& instanceOwner() const { return instanceOwner_; }
    void setInstanceOwner(Ref<RefTarget> renderer) { instanceOwner_ = std::move(renderer); }

    explicit Material(std::shared_ptr<Shader> shader);

private:
    void bump() { ++version_; }
    // The material's own value, else the shader's default, else a warning.
    const ShaderValue* lookup(std::string_view name, const char* kind) const;

    std::string name_;
    std::shared_ptr<Shader> shader_;
    ShaderValues values_;
    int renderQueue_ = -1;
    bool instancing_ = true;
    std::uint64_t version_ = 1;
    Ref<RefTarget> instanceOwner_;
};

// Per-renderer overrides that leave the shared material untouched (and batched). Only what is set here
// overrides.
class PropertyBlock {
public:
    void setColor(std::string_view name, Color value) { values_.setColor(name, value); }
    void setFloat(std::string_view name, float value) { values_.setFloat(name, value); }
    void setInt(std::string_view name, int value) { values_.setInt(name, value); }
    void setVector(std::string_view name, Vec4 value) { values_.setVector(name, value); }
    void setMatrix(std::string_view name, const Mat4& value) { values_.setMatrix(name, value); }
    void setTexture(std::string_view name, std::shared_ptr<Texture> texture) {
        values_.setTexture(name, std::move(texture));
    }

    // Zero (transparent black, identity matrix, null texture) when unset.
    Color getColor(std::string_view name) const { return values_.getColor(name).value_or(Color{}); }
    float getFloat(std::string_view name) const { return values_.getFloat(name).value_or(0.0f); }
    Vec4 getVector(std::string_view name) const { return values_.getVector(name).value_or(Vec4{}); }
    Mat4 getMatrix(std::string_view name) const { return values_.getMatrix(name).value_or(Mat4{}); }
    std::shared_ptr<Texture> getTexture(std::string_view name) const;

    bool has(std::string_view name) const { return values_.has(name); }
    bool isEmpty() const { return values_.empty(); }
    void clear() { values_.clear(); }
    const ShaderValues& values() const { return values_; }

private:
    ShaderValues values_;
};

}  // namespace platform
