#pragma once
// The compiled built-in shaders and what a draw must set on each: its fixed-function state, the
// per-camera uniforms, and the material inputs it reads (found by asking the linked program, so a shader
// only pays for the inputs it uses).

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/backend/desktop/Gl.h"
#include "platform/math/Vec4.h"

namespace platform {
class Shader;
}

namespace platform::desktop {

enum class InputKind { Float, Vector, Matrix, Texture };

struct ProgramInput {
    std::string name;
    GLint location = -1;
    InputKind kind = InputKind::Float;
    int unit = 0;            // textures: the texture unit bound to it
    GLint scaleOffset = -1;  // textures: "<name>_ST"
    GLint isDepth = -1;      // textures: "<name>_IsDepth"
    // What the program holds for a float or vector input, so an unchanged value is not sent again (uniforms
    // keep their values in the program from draw to draw).
    mutable Vec4 last;
    mutable bool known = false;
};

struct DrawState {
    bool blend = false;
    bool depthWrite = true;
    GLenum depthFunc = GL_LEQUAL;
    bool cullBack = true;

    friend bool operator==(const DrawState&, const DrawState&) = default;
};

struct GlProgram {
    GLuint id = 0;
    std::string name;
    DrawState state;
    DrawState fadingState;  // the same, blended and without depth writes, for see-through opaque draws
    GLint view = -1;
    GLint proj = -1;
    GLint time = -1;
    GLint ambient = -1;
    GLint lightCount = -1;
    GLint lightPos = -1;
    GLint lightColor = -1;
    GLint mainTexScaleOffset = -1;  // read by every vertex shader, set even when the material has no texture
    bool readsGlyphs = false;       // samples the glyph atlas on kGlyphTextureUnit besides its inputs
    mutable Vec4 lastScaleOffset;
    mutable bool scaleOffsetKnown = false;
    std::vector<ProgramInput> inputs;
};

// The unit the glyph atlas sits on for programs that read it beside their material inputs (whose units
// count up from 0).
inline constexpr int kGlyphTextureUnit = 14;

class GlPrograms {
public:
    // Compiles every built-in shader and the renderer's own programs; one that fails logs its compiler
    // output and draws as "unlit".
    GlPrograms();
    ~GlPrograms();
    GlPrograms(const GlPrograms&) = delete;
    GlPrograms& operator=(const GlPrograms&) = delete;

    // The program of a model shader; "unlit" for null or one without a program.
    const GlProgram& find(const Shader* shader) const;
    const GlProgram& byName(std::string_view name) const;

private:
    std::unordered_map<std::string, std::unique_ptr<GlProgram>> programs_;
    const GlProgram* unlit_ = nullptr;
};

}  // namespace platform::desktop
