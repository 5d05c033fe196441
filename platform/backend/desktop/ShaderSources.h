#pragma once
// GLSL 3.30 sources of the engine's built-in shaders (one program per name of Shader::builtinNames()) and of
// the renderer's own programs.
//
// Every program reads the same vertex layout: position, normal, uv, uv2 and colour per vertex, and a
// model matrix and a tint per instance (the material's or property block's "_Color"), so one instanced draw
// can show many renderers. Material inputs are uniforms named as the material names them ("_MainTex",
// "_show"); a texture input "X" may come with "X_ST" (scale xy, offset zw) and "X_IsDepth" (1 when it is a
// depth target).

#include <string>
#include <string_view>

namespace platform::desktop {

struct ShaderSource {
    std::string vertex;
    std::string fragment;
};

// The renderer's own program for runs of sprites, text, lines and view cones drawn back to front as one
// draw: it reads the sprites' picture as "_MainTex" and the glyph atlas as "u_glyphs", and each vertex
// says in its second uv which of them it shows (see StreamShade).
inline constexpr std::string_view kSharedTransparentProgram = "shared_transparent";

// Nothing for a name that is not built in (the engine's shaders and the renderer's own programs).
bool builtinShaderSource(std::string_view name, ShaderSource& out);

}  // namespace platform::desktop
