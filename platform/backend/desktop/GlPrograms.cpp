/*
 * Builds the built-in shaders into linked programs once, at construction, and hands them out by
 * name or shader. For each one, build() gets the source, links it, chooses its fixed-function
 * state by name and asks GL which uniforms it has, so the drawer can feed materials without a list
 * per shader. A program that cannot be built is logged or left out, and lookups then give "unlit"
 * instead, so they always return a program. Needs a current GL context from construction to
 * destruction.
 */
#include "platform/backend/desktop/GlPrograms.h"

#include <array>

#include "platform/backend/desktop/ShaderSources.h"
#include "platform/log/Log.h"
#include "platform/render/Shader.h"

namespace platform::desktop {
namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    isProgram ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
              : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length GL reports includes the closing zero: the log "bad" gives 4. At least one byte is
    // kept for an empty log, and returning through c_str() drops the zero.
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    isProgram ? glGetProgramInfoLog(object, length, nullptr, text.data())
              : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.c_str();
}

// Returns 0 after logging a failure; otherwise the caller owns the shader and must delete it.
GLuint compile(GLenum stage, const std::string& source, std::string_view name) {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    log::error("Shader \"" + std::string(name) + "\" does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

GLuint link(const ShaderSource& source, std::string_view name) {
    // Both stages are compiled before either is checked, so errors in both reach the log at once.
    GLuint vs = compile(GL_VERTEX_SHADER, source.vertex, name);
    GLuint fs = compile(GL_FRAGMENT_SHADER, source.fragment, name);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (ok != GL_TRUE) {
            log::error("Shader \"" + std::string(name) + "\" does not link: " + infoLog(program, true));
            glDeleteProgram(program);
            program = 0;
        }
    }
    // An attached shader is only marked for deletion and goes away with its program. GL ignores 0,
    // so a stage that failed needs no test.
    glDeleteShader(vs);
    glDeleteShader(fs);
    return program;
}

// Names not mentioned keep the defaults of DrawState. For example, "sprite" blends, writes no
// depth and shows both sides; "water" blends too but still culls its back faces; "grass" only
// loses the culling.
DrawState stateOf(std::string_view name) {
    DrawState s;
    const bool shared = name == kSharedTransparentProgram;
    const bool transparent = name == "unlit_transparent" || name == "water" || name == "cone" ||
                             name == "sprite" || name == "text" || name == "particle" || name == "line" ||
                             name == "outline_hidden" || shared;
    if (transparent) {
        s.blend = true;
        s.depthWrite = false;
    }
    // Flat and billboarded things are seen from both sides; so are grass blades.
    s.cullBack = !(name == "cone" || name == "sprite" || name == "text" || name == "particle" ||
                   name == "line" || name == "grass" || name == "blit" || name == "ripple" || shared);
    // The squad's outline shows only where something stands in front of it.
    if (name == "outline_hidden") s.depthFunc = GL_GREATER;
    // Full-screen pictures have to cover everything, so they pass whatever depth is stored and
    // leave it unchanged.
    if (name == "blit" || name == "ripple") {
        s.depthWrite = false;
        s.depthFunc = GL_ALWAYS;
    }
    return s;
}

bool endsWith(std::string_view text, std::string_view tail) {
    // The text must be longer than the tail: "_MainTex_ST" matches "_ST", but a uniform named just
    // "_ST" does not, as it would have no texture to belong to.
    return text.size() > tail.size() && text.substr(text.size() - tail.size()) == tail;
}

InputKind kindOf(GLenum type) {
    switch (type) {
        case GL_FLOAT_VEC4:
            return InputKind::Vector;
        case GL_FLOAT_MAT4:
            return InputKind::Matrix;
        case GL_SAMPLER_2D:
            return InputKind::Texture;
        // Any other type is treated as a single float, so a material uniform has to be a float,
        // vec4, mat4 or 2D sampler to be set properly.
        default:
            return InputKind::Float;
    }
}

// Material inputs are the program's "_" uniforms; texture companions attach to their texture.
void findInputs(GlProgram& p) {
    GLint count = 0;
    glGetProgramiv(p.id, GL_ACTIVE_UNIFORMS, &count);
    std::vector<std::pair<std::string, GLenum>> uniforms;
    for (GLint i = 0; i < count; ++i) {
        std::array<char, 128> name{};
        GLint size = 0;
        GLenum type = 0;
        glGetActiveUniform(p.id, static_cast<GLuint>(i), static_cast<GLsizei>(name.size()), nullptr, &size,
                           &type, name.data());
        uniforms.emplace_back(name.data(), type);
    }
    // Samplers get units 0, 1, 2 and so on in the order GL lists them. The numbers index the
    // drawer's bound_ array, so they must stay below its 16 entries and clear of the glyph unit.
    int unit = 0;
    for (const auto& [name, type] : uniforms) {
        // The time is set once per pass by the drawer, and the companions are looked up with their
        // texture below, so none of them is a material input.
        if (name.empty() || name[0] != '_' || name == "_Time" || endsWith(name, "_ST") ||
            endsWith(name, "_IsDepth"))
            continue;
        ProgramInput in;
        in.name = name;
        in.location = glGetUniformLocation(p.id, name.c_str());
        in.kind = kindOf(type);
        if (in.kind == InputKind::Texture) {
            in.unit = unit++;
            // A companion the shader does not use gives -1, which GL ignores when the drawer sets
            // it.
            in.scaleOffset = glGetUniformLocation(p.id, (name + "_ST").c_str());
            in.isDepth = glGetUniformLocation(p.id, (name + "_IsDepth").c_str());
        }
        p.inputs.push_back(std::move(in));
    }
    // Sampler units are fixed once here, with the program current because glUniform needs it.
    // Afterwards the drawer only changes which texture is on each unit.
    glUseProgram(p.id);
    for (const ProgramInput& in : p.inputs) {
        if (in.kind == InputKind::Texture) glUniform1i(in.location, in.unit);
    }
    const GLint glyphs = glGetUniformLocation(p.id, "u_glyphs");
    p.readsGlyphs = glyphs >= 0;
    if (p.readsGlyphs) glUniform1i(glyphs, kGlyphTextureUnit);
    glUseProgram(0);
}

// Returns null when there is no source or it fails to compile or link; the constructor then leaves
// the name out.
std::unique_ptr<GlProgram> build(std::string_view name) {
    ShaderSource source;
    if (!builtinShaderSource(name, source)) return nullptr;
    GLuint id = link(source, name);
    if (!id) return nullptr;
    auto p = std::make_unique<GlProgram>();
    p->id = id;
    p->name = std::string(name);
    p->state = stateOf(name);
    // Fading lets an opaque program blend without hiding what is behind it in the depth buffer.
    // Culling and depth test stay as they are, and for a program that already blends the two
    // states are equal.
    p->fadingState = p->state;
    p->fadingState.blend = true;
    p->fadingState.depthWrite = false;
    p->view = glGetUniformLocation(id, "u_view");
    p->proj = glGetUniformLocation(id, "u_proj");
    p->time = glGetUniformLocation(id, "_Time");
    p->ambient = glGetUniformLocation(id, "u_ambient");
    p->lightCount = glGetUniformLocation(id, "u_lightCount");
    p->lightPos = glGetUniformLocation(id, "u_lightPos");
    p->lightColor = glGetUniformLocation(id, "u_lightColor");
    p->mainTexScaleOffset = glGetUniformLocation(id, "_MainTex_ST");
    findInputs(*p);
    return p;
}

}  // namespace

GlPrograms::GlPrograms() {
    for (std::string_view name : Shader::builtinNames()) {
        if (auto p = build(name)) programs_.emplace(std::string(name), std::move(p));
    }
    if (auto p = build(kSharedTransparentProgram)) programs_.emplace(kSharedTransparentProgram, std::move(p));
    auto it = programs_.find("unlit");
    if (it == programs_.end()) {
        log::error("The \"unlit\" shader is missing: nothing can be drawn");
        // The placeholder has id 0, which the drawer's batch drawing checks for and skips. It
        // keeps unlit_ from ever being null.
        programs_.emplace("unlit", std::make_unique<GlProgram>());
        it = programs_.find("unlit");
    }
    // The map holds the programs through pointers, so this address stays valid if the map
    // reorganises itself.
    unlit_ = it->second.get();
}

GlPrograms::~GlPrograms() {
    // Deleting id 0, as the placeholder has, does nothing in GL.
    for (auto& [name, p] : programs_) glDeleteProgram(p->id);
}

const GlProgram& GlPrograms::byName(std::string_view name) const {
    const auto it = programs_.find(std::string(name));
    // An unknown name, or one whose build failed, gives the unlit program rather than an error.
    return it != programs_.end() ? *it->second : *unlit_;
}

const GlProgram& GlPrograms::find(const Shader* shader) const {
    return shader ? byName(shader->name()) : *unlit_;
}

}  // namespace platform::desktop
