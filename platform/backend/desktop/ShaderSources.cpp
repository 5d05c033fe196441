/*
 * Assembles GLSL for the built-in shaders from shared pieces and a table of short fragment bodies.
 * A name picks a table entry, whose defines go into both stages and whose lit flag decides whether
 * the lighting code is included. All entries share one vertex stage, so they take the same vertex
 * inputs and varyings.
 */
#include "platform/backend/desktop/ShaderSources.h"

#include <map>

namespace platform::desktop {
namespace {

// GLSL wants the version directive before any other code, so this leads both stages and the
// defines come after it.
constexpr const char* kVersion = "#version 330 core\n";

// The locations must match VertexInput; the model matrix fills 5 to 8, which is why the tint sits
// at 9. With GRASS_SWAY, the shift grows with world height: a tip at 0.5 moves at most 0.06 along
// x and along z, and anything at or below height 0 stays still. In _MainTex_ST, xy scales the uv
// and zw shifts it, so (2, 2, 0.5, 0) takes u 0.25 to 1.0.
constexpr const char* kVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec2 a_uv2;
layout(location = 4) in vec4 a_color;
layout(location = 5) in mat4 a_model;
layout(location = 9) in vec4 a_tint;

uniform mat4 u_view;
uniform mat4 u_proj;
uniform float _Time;
uniform vec4 _MainTex_ST;

out vec3 v_world;
out vec3 v_normal;
out vec2 v_uv;
out vec2 v_uv2;
out vec4 v_color;
out vec4 v_tint;

void main() {
    vec4 world = a_model * vec4(a_position, 1.0);
#ifdef GRASS_SWAY
    // uv2 holds the tuft's noise phase; tips sway, roots stay put.
    float phase = a_uv2.x;
    float height = max(world.y, 0.0);
    world.xz += vec2(sin(_Time * 1.7 + phase * 2.0), cos(_Time * 1.3 + phase)) * height * 0.12;
#endif
    v_world = world.xyz;
    v_normal = mat3(a_model) * a_normal;
    v_uv = a_uv * _MainTex_ST.xy + _MainTex_ST.zw;
    v_uv2 = a_uv2;
    v_color = a_color;
    v_tint = a_tint;
    gl_Position = u_proj * (u_view * world);
}
)";

// These inputs must keep the names and types of the vertex stage's outputs, or the program will
// not link.
constexpr const char* kFragmentHead = R"(
in vec3 v_world;
in vec3 v_normal;
in vec2 v_uv;
in vec2 v_uv2;
in vec4 v_color;
in vec4 v_tint;
out vec4 o_color;

uniform sampler2D _MainTex;
uniform float _Time;
)";

constexpr const char* kLighting = R"(
uniform vec3 u_ambient;
uniform int u_lightCount;
uniform vec4 u_lightPos[4];    // w 0: a direction the light travels; w 1: a position
uniform vec4 u_lightColor[4];  // rgb times intensity; a: range

uniform sampler2D _ShadowTex;
uniform float _ShadowTex_IsDepth;
uniform mat4 _ShadowMatrix;
uniform float _ShadowBias;
uniform float _OneMinusShadowStrength;
uniform float _ShadowStrength;

float shadowFactor() {
    vec4 p = _ShadowMatrix * vec4(v_world, 1.0);
    if (p.w <= 0.0) return 1.0;
    p.xyz /= p.w;
    if (any(lessThan(p.xy, vec2(0.0))) || any(greaterThan(p.xy, vec2(1.0)))) return 1.0;
    vec4 s = texture(_ShadowTex, p.xy);
    if (_ShadowTex_IsDepth > 0.5) return p.z - _ShadowBias > s.r ? _OneMinusShadowStrength : 1.0;
    // A colour shadow map is white where nothing casts.
    return 1.0 - (1.0 - s.r) * _ShadowStrength;
}

vec3 lighting(vec3 normal) {
    vec3 n = length(normal) > 1e-4 ? normalize(normal) : vec3(0.0, 1.0, 0.0);
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_lightCount; ++i) {
        vec3 toLight;
        float fade = 1.0;
        if (u_lightPos[i].w < 0.5) {
            toLight = -normalize(u_lightPos[i].xyz);
        } else {
            vec3 d = u_lightPos[i].xyz - v_world;
            fade = clamp(1.0 - length(d) / max(u_lightColor[i].a, 1e-4), 0.0, 1.0);
            toLight = normalize(d);
        }
        sum += u_lightColor[i].rgb * max(dot(n, toLight), 0.0) * fade;
    }
    return u_ambient + sum * shadowFactor();
}
)";

struct Body {
    // Preprocessor lines placed in both stages, so a switch such as GRASS_SWAY reaches the shared
    // vertex code.
    const char* defines;
    // Must be true for a body that calls lighting(), which is otherwise undeclared.
    bool lit;
    // Holds main() and any uniforms that only this body uses.
    const char* main;
};

const std::map<std::string_view, Body>& bodies() {
    // Built on the first call and kept for the rest of the program, so references into it stay
    // valid. In the shared transparent body, the shades 0 to 3 are told apart at 0.5, 1.5 and 2.5,
    // so small interpolation errors do not pick the wrong look. Grass brightness runs from 0.84 to
    // 1.0, and the ripple shifts uv by at most 0.025, falling to nothing 0.08 away from the ring.
    static const std::map<std::string_view, Body> table = {
        {"lit", {"", true, R"(
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * v_tint;
    o_color = vec4(albedo.rgb * lighting(v_normal), albedo.a);
})"}},
        {"unlit", {"", false, R"(
void main() { o_color = texture(_MainTex, v_uv) * v_tint; })"}},
        {"unlit_transparent", {"", false, R"(
void main() { o_color = texture(_MainTex, v_uv) * v_tint; })"}},
        {"unlit_vertex_colour", {"", false, R"(
void main() { o_color = texture(_MainTex, v_uv) * v_tint * v_color; })"}},
        {"grass", {"#define GRASS_SWAY\n", true, R"(
void main() {
    vec4 albedo = texture(_MainTex, v_uv) * v_tint * v_color;
    // Neighbouring tufts differ a little in shade, by their noise phase.
    albedo.rgb *= 0.92 + 0.08 * sin(v_uv2.x * 3.0);
    o_color = vec4(albedo.rgb * lighting(v_normal), albedo.a);
})"}},
        {"cone", {"", false, R"(
void main() {
    // u runs from 0 at the guard to 1 at the edge of its sight.
    o_color = v_tint * vec4(1.0, 1.0, 1.0, clamp(v_uv.x, 0.0, 1.0));
})"}},
        {"water", {"", false, R"(
void main() {
    vec4 base = texture(_MainTex, v_uv + vec2(_Time * 0.02, _Time * 0.013)) * v_tint;
    float waves = sin(v_uv.x * 9.0 + _Time * 1.6) * sin(v_uv.y * 7.0 - _Time * 1.1);
    o_color = vec4(base.rgb + vec3(0.08) * smoothstep(0.6, 1.0, waves), base.a);
})"}},
        {"outline_hidden", {"", false, R"(
uniform float _show;
void main() { o_color = vec4(v_tint.rgb, v_tint.a * _show); })"}},
        {"ripple", {"", false, R"(
uniform float _Amount;
uniform float _CenterX;
uniform float _CenterY;
void main() {
    vec2 d = v_uv - vec2(_CenterX, _CenterY);
    float r = length(d);
    // A ring travels outwards as the amount grows and bends the image across its width.
    float ring = 1.0 - smoothstep(0.0, 0.08, abs(r - _Amount));
    vec2 bend = r > 1e-4 ? d / r * ring * 0.025 : vec2(0.0);
    o_color = texture(_MainTex, v_uv - bend);
})"}},
        {"shadow_caster", {"", false, R"(
void main() { o_color = vec4(0.0, 0.0, 0.0, 1.0); })"}},
        {"sprite", {"", false, R"(
void main() { o_color = texture(_MainTex, v_uv) * v_tint * v_color; })"}},
        {"text", {"", false, R"(
void main() { o_color = texture(_MainTex, v_uv) * v_tint * v_color; })"}},
        {"particle", {"", false, R"(
void main() { o_color = texture(_MainTex, v_uv) * v_tint * v_color; })"}},
        {"line", {"", false, R"(
void main() { o_color = v_tint * v_color; })"}},
        {kSharedTransparentProgram, {"", false, R"(
uniform sampler2D u_glyphs;
void main() {
    // The shade a vertex asks for, in its second uv: 0 the picture, 1 the glyphs, 2 none (lines),
    // 3 none but fading in along u (view cones). Both textures are read, so sampling stays uniform.
    vec4 picture = texture(_MainTex, v_uv);
    vec4 glyph = texture(u_glyphs, v_uv);
    float shade = v_uv2.x;
    vec4 fade = vec4(1.0, 1.0, 1.0, clamp(v_uv.x, 0.0, 1.0));
    vec4 look = shade < 0.5 ? picture : shade < 1.5 ? glyph : shade < 2.5 ? vec4(1.0) : fade;
    o_color = look * v_tint * v_color;
})"}},
        {"blit", {"", false, R"(
void main() { o_color = texture(_MainTex, v_uv); })"}},
    };
    return table;
}

}  // namespace

bool builtinShaderSource(std::string_view name, ShaderSource& out) {
    const auto it = bodies().find(name);
    // An unknown name leaves the caller's output untouched; the match is exact, including case.
    if (it == bodies().end()) return false;
    const Body& body = it->second;
    out.vertex = std::string(kVersion) + body.defines + kVertex;
    // The order matters: the lighting code reads v_world from the head, and the body calls
    // lighting(), and GLSL needs both declared before use.
    out.fragment =
        std::string(kVersion) + body.defines + kFragmentHead + (body.lit ? kLighting : "") + body.main;
    return true;
}

}  // namespace platform::desktop
