/*
 * Builds the fixed table of built-in shaders and answers lookups by name. The first find() fills
 * the table by running makeBuiltin() over kBuiltinNames; later calls share those same objects.
 * Each shader carries a queue, a set of default inputs and a RenderType tag.
 */
#include "platform/render/Shader.h"

#include <array>
#include <map>

#include "platform/log/Log.h"

namespace platform {
namespace {

// The table is filled from this list alone, so a new shader needs a name here; it needs a branch
// in makeBuiltin() only if it differs from an opaque shader with colour and main texture.
constexpr std::array<std::string_view, 15> kBuiltinNames = {
    "lit",
    "unlit",
    "unlit_transparent",
    "unlit_vertex_colour",
    "grass",
    "cone",
    "water",
    "outline_hidden",
    "ripple",
    "shadow_caster",
    "sprite",
    "text",
    "particle",
    "line",
    "blit",
};

// What a built-in reads besides its name and queue; makeBuiltin() switches off or adds to these
// defaults.
struct Inputs {
    bool color = true;
    bool mainTex = true;
    std::vector<std::pair<std::string_view, float>> floats;
};

ShaderValues defaultsOf(const Inputs& in) {
    ShaderValues v;
    if (in.color) v.setColor("_Color", Color::white());
    // No texture means the back-end samples white, so an untextured material shows its colour.
    if (in.mainTex) v.setTexture("_MainTex", nullptr);
    // Setting an input here is also what makes declares() true for it, even for the null main
    // texture.
    for (const auto& [name, value] : in.floats) v.setFloat(name, value);
    return v;
}

// For example, "ripple" comes out opaque (queue 2000) with _MainTex, _Amount 0 and a centre of
// 0.5, 0.5 but no _Color, while "cone" is transparent (queue 3000) with _Color only.
std::shared_ptr<Shader> makeBuiltin(std::string_view name) {
    Inputs in;
    bool transparent = false;
    if (name == "unlit_transparent" || name == "sprite" || name == "text" || name == "particle") {
        transparent = true;
    } else if (name == "cone" || name == "line") {
        transparent = true;
        in.mainTex = false;
    } else if (name == "water") {
        transparent = true;
    } else if (name == "outline_hidden") {
        // Drawn over the scene where the squad is hidden by grass; "_show" fades it in.
        transparent = true;
        in.mainTex = false;
        in.floats = {{"_show", 0.0f}};
    } else if (name == "ripple") {
        in.color = false;
        in.floats = {{"_Amount", 0.0f}, {"_CenterX", 0.5f}, {"_CenterY", 0.5f}};
    } else if (name == "blit") {
        in.color = false;
    } else if (name == "shadow_caster") {
        in.mainTex = false;
    }
    // The tag and the queue follow the same flag, so isTransparent() and the RenderType tag agree
    // for every built-in.
    const char* type = transparent ? "Transparent" : "Opaque";
    return std::make_shared<Shader>(
        std::string(name), transparent ? Shader::kTransparentQueue : Shader::kOpaqueQueue, defaultsOf(in),
        std::vector<std::pair<std::string, std::string>>{{"RenderType", type}});
}

// Built once and kept for the whole run (never freed: a static material may outlive any other static).
const std::map<std::string_view, std::shared_ptr<Shader>>& builtins() {
    static const auto* table = [] {
        auto* t = new std::map<std::string_view, std::shared_ptr<Shader>>();
        // The keys are views of string literals, which last for the whole run, so the map needs no
        // copies of the names.
        for (std::string_view name : kBuiltinNames) (*t)[name] = makeBuiltin(name);
        return t;
    }();
    return *table;
}

}  // namespace

Shader::Shader(std::string name, int renderQueue, ShaderValues defaults,
               std::vector<std::pair<std::string, std::string>> tags)
    : name_(std::move(name)),
      renderQueue_(renderQueue),
      defaults_(std::move(defaults)),
      tags_(std::move(tags)) {}

std::shared_ptr<Shader> Shader::find(std::string_view name) {
    const auto& table = builtins();
    auto it = table.find(name);
    // Names must match exactly, case included: "Lit" is not found.
    if (it == table.end()) {
        log::warning("Shader not found: \"" + std::string(name) + "\"");
        return nullptr;
    }
    return it->second;
}

std::span<const std::string_view> Shader::builtinNames() {
    return kBuiltinNames;
}

std::string_view Shader::tag(std::string_view key) const {
    for (const auto& [k, v] : tags_) {
        if (k == key) return v;
    }
    return {};
}

}  // namespace platform
