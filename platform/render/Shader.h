#pragma once
// Shaders are named programs the back-end provides; the model only knows their names, the inputs each
// reads (with defaults) and their tags. The built-in set is fixed: "lit", "unlit", "unlit_transparent",
// "unlit_vertex_colour", "grass", "cone", "water", "outline_hidden", "ripple", "shadow_caster", "sprite",
// "text", "particle", "line" and "blit".
//
// Global shader values are per engine (set while one runs) and are read by every draw after its block
// and material.

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/render/ShaderValues.h"

namespace platform {

class Texture;

class Shader final : public RefTarget, public std::enable_shared_from_this<Shader> {
public:
    // Drawn before transparent geometry, which is drawn back to front.
    static constexpr int kOpaqueQueue = 2000;
    static constexpr int kTransparentQueue = 3000;

    // The same shader object for a name all run long. An unknown name logs a warning and gives null.
    static std::shared_ptr<Shader> find(std::string_view name);
    // Every built-in name, in a fixed order.
    static std::span<const std::string_view> builtinNames();

    const std::string& name() const { return name_; }
    // The inputs this shader reads, with their default values; a new material starts from them.
    const ShaderValues& defaults() const { return defaults_; }
    bool declares(std::string_view property) const { return defaults_.has(property); }
    int renderQueue() const { return renderQueue_; }
    bool isTransparent() const { return renderQueue_ >= kTransparentQueue; }
    // A tag value ("RenderType" is "Opaque" or "Transparent"), empty when unset. A replacement draw with a
    // tag keeps only the objects whose shader has the same value for it.
    std::string_view tag(std::string_view key) const;

    // ---- global values of the running engine (a warning and nothing without one) ----
    static void setGlobalFloat(std::string_view name, float value);
    static void setGlobalColor(std::string_view name, Color value);
    static void setGlobalVector(std::string_view name, Vec4 value);
    static void setGlobalMatrix(std::string_view name, const Mat4& value);
    static void setGlobalTexture(std::string_view name, std::shared_ptr<Texture> texture);
    // Empty without an engine.
    static const ShaderValues& globals();

    Shader(std::string name, int renderQueue, ShaderValues defaults,
           std::vector<std::pair<std::string, std::string>> tags);

private:
    std::string name_;
    int renderQueue_;
    ShaderValues defaults_;
    std::vector<std::pair<std::string, std::string>> tags_;
};

}  // namespace platform
